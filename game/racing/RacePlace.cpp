/*
 * Ranks the player among the racers' distances and formats the place.
 */
#include "game/racing/RacePlace.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace game {

int RacePlace::Shown(std::vector<float>& slots, float playerDistance, int current) {
  std::sort(slots.begin(), slots.end());
  // Exact comparison: playerDistance must be the same float that went into slots. Racers level
  // with each other share the better place.
  const auto found = std::find(slots.begin(), slots.end(), playerDistance);
  const auto index = found - slots.begin();
  if (found == slots.end() || index > 3) return current;
  return static_cast<int>(index) + 1;
}

std::string RacePlace::Label(int place, int racers) {
  return " " + eng::Format::Plain(place) + " / " + eng::Format::Plain(racers);
}

}  // namespace game
