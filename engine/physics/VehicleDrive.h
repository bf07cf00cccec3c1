#pragma once
#include <array>

#include "engine/physics/VehicleTuning.h"

namespace eng {

// How a driver's input becomes wheel commands under one tuning: engine force
// falling to zero at top speed, brakes shared over the wheels, a steering
// angle whose limit falls with speed and which turns at a finite rate.
class VehicleDrive {
 public:
  struct WheelCommand {
    float engineForce = 0.f;  // N
    float brakeForce = 0.f;   // N
    float steer = 0.f;        // rad, + = left
  };

  // `steer` carries the current steering angle (rad, + = left) from step to
  // step; `forwardSpeed` is in m/s, + = ahead.
  static std::array<WheelCommand, 4> Map(const VehicleTuning& tuning, const VehicleInput& input, float forwardSpeed,
                                         float dt, float& steer);
};

}  // namespace eng
