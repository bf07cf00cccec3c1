#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The ride scenes' numbers, from data/rides.json (built in): the town's
// seed, the standard fare and the career day's time per level layout. The
// vehicles are the garage's (ChosenVehicle).
struct RideData {
  std::uint32_t townSeed = 23;
  int fare = 250;
  std::vector<float> timeToCompleteLevel;

  // The built-in file, read once; a broken entry keeps its default with one engine log line.
  static const RideData& Default();
  // Reads a JSON text; `error` names the first problem (empty when all was read).
  static RideData Parse(const std::string& text, std::string& error);
};

}  // namespace game
