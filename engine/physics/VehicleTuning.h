#pragma once
#include <array>

#include <glm/glm.hpp>

namespace eng {

// One wheel of a raycast vehicle, in the chassis body's space (forward -Z, right +X).
struct WheelDesc {
  glm::vec3 position{0.f};  // where the suspension is fixed to the chassis
  float steerFactor = 0.f;  // 1 = steers fully with the input, 0 = fixed, -1 = counter-steers
  bool driven = false;      // receives engine force
  bool handbrake = false;   // locked by the handbrake
};

// Everything that makes one car model drive the way it does. The game's data
// files set these per model; the defaults are a ~1200 kg front-wheel-drive sedan.
struct VehicleTuning {
  float mass = 1200.f;                                   // kg
  glm::vec3 centerOfMass{0.f, -0.25f, 0.f};              // body space; below the chassis keeps it upright
  float engineForce = 5600.f;                            // N at the driven wheels, full throttle, standing start
  float reverseForce = 2200.f;                           // N, full throttle backwards
  float brakeForce = 12000.f;                            // N over all wheels, full brake
  float engineBrakeForce = 2400.f;                       // N at the driven wheels off throttle (fades out below 5 km/h)
  float handbrakeForce = 2600.f;                         // N over the handbrake wheels
  float handbrakeGrip = 0.55f;                           // share of their grip the handbraked wheels keep: they slide
  float handbrakeYawRateDeg = 100.f;                     // degrees/s the car may spin at most while handbraking
  float topSpeedKmh = 180.f;
  float reverseTopSpeedKmh = 14.f;
  float maxSteerAngleDeg = 36.f;                         // at walking pace
  float steerAngleAtSpeedDeg = 0.5f;                     // the least the limit falls to, at any speed
  float cornerAccel = 7.f;                               // m/s²: above walking pace the limit keeps full lock within this
  float steerSpeedDegPerSec = 160.f;                     // how fast the wheels turn to the input
  float wheelRadius = 0.33f;
  float suspensionRestLength = 0.30f;                    // m
  float suspensionTravel = 0.20f;                        // m, either way from rest
  float suspensionStiffness = 28.f;                      // per unit of chassis mass (1/s²)
  float suspensionDampingCompression = 2.8f;
  float suspensionDampingRelaxation = 3.6f;
  float frictionSlip = 1.2f;                             // tyre grip: forward/side impulse per unit of load
  float rollInfluence = 0.1f;                            // 0 = side forces at the centre of mass (no roll), 1 = at the ground
  float antiRoll = 9000.f;                               // N per metre of left/right compression difference, per axle
  float rollingResistance = 0.015f;                      // fraction of the weight, against the motion
  float airDrag = 0.36f;                                 // N per (m/s)²
  std::array<WheelDesc, 4> wheels{{
      {{-0.78f, -0.05f, -1.35f}, 1.f, true, false},      // front left
      {{0.78f, -0.05f, -1.35f}, 1.f, true, false},       // front right
      {{-0.78f, -0.05f, 1.30f}, 0.f, false, true},       // rear left
      {{0.78f, -0.05f, 1.30f}, 0.f, false, true},        // rear right
  }};
};

// What the driver (player or computer) asks of a car this step.
struct VehicleInput {
  float throttle = 0.f;  // -1 (full reverse) .. 1 (full ahead)
  float brake = 0.f;     // 0 .. 1
  float steer = 0.f;     // -1 (left) .. 1 (right)
  bool handbrake = false;
};

}  // namespace eng
