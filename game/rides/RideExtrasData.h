#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

// data/ride_extras.json, built in: the offers board's fares and names
// ("board"), the career levels' stories ("stories"), the scripted pickup
// lines ("pickupDialogue") and the career levels that drive a checkpoint
// sequence ("scriptedLevels": a level index, "Pick" or "Drop", and the
// checkpoints by the town plan's spots, "southLow2.drop").
class RideExtrasData {
 public:
  static constexpr const char* kSource = "data/ride_extras.json";
  // The parsed file (an empty object when it does not parse).
  static const nlohmann::json& Json();
};

}  // namespace game
