#pragma once
#include <array>

#include "engine/physics/VehicleTuning.h"

namespace eng {

// How a driver's input becomes wheel commands under one tuning: engine force
// falling to zero at top speed, engine braking off throttle, brakes shared
// over the wheels, a handbrake that loosens the rear wheels' grip, and a
// steering angle that turns at a finite rate within a limit that is full lock
// at walking pace and then keeps the cornering within `cornerAccel`.
class VehicleDrive {
 public:
  struct WheelCommand {
    float engineForce = 0.f;  // N
    float brakeForce = 0.f;   // N
    float steer = 0.f;        // rad, + = left
    float grip = 1.f;         // share of the tyre's grip (the handbrake lowers it)
  };

  // `steer` carries the current steering angle (rad, + = left) from step to
  // step; `forwardSpeed` is in m/s, + = ahead.
  static std::array<WheelCommand, 4> Map(const VehicleTuning& tuning, const VehicleInput& input, float forwardSpeed,
                                         float dt, float& steer);
  // The steering limit (rad) at `forwardSpeed` m/s.
  static float SteerLimit(const VehicleTuning& tuning, float forwardSpeed);
  // Front to rear axle, m (from the wheels' places).
  static float Wheelbase(const VehicleTuning& tuning);
};

}  // namespace eng
