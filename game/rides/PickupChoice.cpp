/*
 * Holds the rules for choosing a side and an index; the functions keep no state, so callers pass
 * in the previous draw.
 */
#include "game/rides/PickupChoice.h"

#include "engine/core/Random.h"

namespace game {

PickupChoice::Side PickupChoice::SideFor(const glm::vec3& vehicle, const glm::vec3& northStation,
                                         const glm::vec3& southStation) {
  // Equal distances go to South.
  return glm::distance(vehicle, northStation) >= glm::distance(vehicle, southStation) ? Side::South : Side::North;
}

int PickupChoice::DrawAvoiding(int previous, int count) {
  // With one choice and a previous draw of 0 the loop below would never end.
  if (count <= 1) return 0;
  int index = eng::Random::Range(0, count);
  while (index == previous) index = eng::Random::Range(0, count);
  return index;
}

// Levels below kCareerLayouts map to themselves and negative ones to 0; higher ones draw an index
// different from the last and store it for the caller.
int PickupChoice::CareerIndex(int levelNo, int& previousCareerLevel) {
  if (levelNo < kCareerLayouts) return levelNo < 0 ? 0 : levelNo;
  previousCareerLevel = DrawAvoiding(previousCareerLevel, kCareerLayouts);
  return previousCareerLevel;
}

int PickupChoice::CareerTimeIndex(int levelNo, int previousCareerLevel) {
  return CareerIndex(levelNo, previousCareerLevel);
}

}  // namespace game
