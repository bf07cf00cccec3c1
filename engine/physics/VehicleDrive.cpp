/*
 * Turns one step of driver input into four wheel commands and keeps no state: the caller holds the
 * steering angle and passes it back each step. Map clamps the input, asks SteerLimit, which relies
 * on Wheelbase, how far the wheels may turn at this speed, then works out one drive force and
 * engine brake for the car and shares them over the wheels.
 */
#include "engine/physics/VehicleDrive.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace eng {
namespace {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
constexpr float kEngineBrakeFadeMs = 5.f / 3.6f;  // engine braking softens below this
}  // namespace

float VehicleDrive::Wheelbase(const VehicleTuning& t) {
  float front = 0.f, rear = 0.f;
  int nf = 0, nr = 0;
  for (const WheelDesc& w : t.wheels) {
    if (w.steerFactor != 0.f) front += w.position.z, ++nf;
    else rear += w.position.z, ++nr;
  }
  // Axles are told apart by steerFactor, so when all wheels steer or none do, there is no distance
  // to measure.
  if (nf == 0 || nr == 0) return 2.6f;
  return std::max(std::fabs(front / nf - rear / nr), 0.5f);
}

float VehicleDrive::SteerLimit(const VehicleTuning& t, float speed) {
  const float most = glm::radians(std::max(t.maxSteerAngleDeg, 0.f));
  // Capped at full lock because the clamp below needs its low bound no higher than its high one.
  const float least = std::min(glm::radians(std::max(t.steerAngleAtSpeedDeg, 0.f)), most);
  const float v2 = speed * speed;
  if (v2 < 1e-3f || t.cornerAccel <= 0.f) return most;
  // A turn of radius wheelbase / tan(angle) at v pulls v² / radius sideways.
  const float keep = std::atan(Wheelbase(t) * t.cornerAccel / v2);
  // With a 2.6 m wheelbase, cornerAccel 8 and 20 m/s, atan(20.8 / 400) allows about 3 degrees.
  return std::clamp(keep, least, most);
}

std::array<VehicleDrive::WheelCommand, 4> VehicleDrive::Map(const VehicleTuning& t, const VehicleInput& raw,
                                                            float speed, float dt, float& steer) {
  VehicleInput in = raw;
  in.throttle = std::clamp(in.throttle, -1.f, 1.f);
  in.brake = std::clamp(in.brake, 0.f, 1.f);
  in.steer = std::clamp(in.steer, -1.f, 1.f);

  const float limit = SteerLimit(t, speed);
  // Negated because wheel angles are positive to the left. At 90 degrees per second, a 0.02 s step
  // turns at most 1.8 degrees, also when rising speed shrinks the limit.
  steer = MoveTowards(steer, -in.steer * limit, glm::radians(t.steerSpeedDegPerSec) * dt);

  float force = 0.f;
  if (in.throttle > 0.f) {
    float r = std::max(speed, 0.f) / std::max(t.topSpeedKmh / 3.6f, 0.1f);
    // Half of top speed leaves 75% of the force; rolling backwards counts as standstill.
    force = t.engineForce * in.throttle * std::max(0.f, 1.f - r * r);
  } else if (in.throttle < 0.f) {
    float r = std::max(-speed, 0.f) / std::max(t.reverseTopSpeedKmh / 3.6f, 0.1f);
    force = t.reverseForce * in.throttle * std::max(0.f, 1.f - r * r);
  }

  // Off throttle and brake, the engine holds the car back: a coasting car
  // slows clearly and comes to rest (softer at a crawl, so it does not jerk).
  const float engineBrake = (in.throttle == 0.f && in.brake == 0.f)
                                ? t.engineBrakeForce * std::clamp(std::fabs(speed) / kEngineBrakeFadeMs, 0.3f, 1.f)
                                : 0.f;

  // Counted first so that adding driven wheels splits the same total force instead of raising it.
  int driven = 0, handbraked = 0;
  for (const auto& w : t.wheels) driven += w.driven, handbraked += w.handbrake;
  std::array<WheelCommand, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const WheelDesc& w = t.wheels[i];
    float brake = t.brakeForce * in.brake / static_cast<float>(out.size());
    if (w.driven && driven > 0) brake += engineBrake / static_cast<float>(driven);
    if (in.handbrake && w.handbrake) {
      brake += t.handbrakeForce / static_cast<float>(std::max(handbraked, 1));
      out[i].grip = std::clamp(t.handbrakeGrip, 0.05f, 1.f);
    }
    out[i].brakeForce = brake;
    out[i].engineForce = (w.driven && driven > 0) ? force / driven : 0.f;
    out[i].steer = steer * w.steerFactor;
  }
  return out;
}

}  // namespace eng
