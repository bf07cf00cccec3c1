#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/VehicleTuning.h"

namespace eng {

// A car model's handling as data: the numbers of a VehicleTuning by name, so
// data/vehicles.json rows (and a scenario's call) can set them.
//   { "mass": 1450, "engineForce": 6200, "topSpeedKmh": 170, "frictionSlip": 1.1 }
// Names are the VehicleTuning members; "grip" is another name for frictionSlip
// and "maxspeed" for topSpeedKmh. Wheel positions come from the car's wheel
// objects or the defaults, not from here.
class TuningData {
 public:
  // Sets one number; false for a name it does not know.
  static bool Set(VehicleTuning& t, const std::string& name, float value);
  static bool Get(const VehicleTuning& t, const std::string& name, float& value);
  // Applies every known key of `j` (an object) to `t`. Unknown keys and
  // non-numbers are listed in `unknown` (when given) and skipped.
  static void Apply(const nlohmann::json& j, VehicleTuning& t, std::vector<std::string>* unknown = nullptr);
  static nlohmann::json ToJson(const VehicleTuning& t);
  static const std::vector<std::string>& Names();
};

}  // namespace eng
