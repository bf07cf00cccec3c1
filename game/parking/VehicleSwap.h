#pragma once
#include <functional>

namespace game {

// The vehicle the swap button hands over: drawn uniformly from the first
// `count` vehicles, again and again until it is not the garage's choice
// (the garage's number, not the vehicle in use: a second swap may land on
// the car driven now).
struct VehicleSwap {
  static constexpr int kDrivable = 4;

  using Draw = std::function<int(int count)>;  // uniform in [0, count)

  // With fewer than two vehicles to choose from there is no other one: the
  // garage's choice (clamped into the list) comes back.
  static int Pick(int garageVehicle, const Draw& draw, int count = kDrivable);
  static int Pick(int garageVehicle, int count = kDrivable);
};

}  // namespace game
