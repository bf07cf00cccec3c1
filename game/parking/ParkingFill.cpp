/*
 * Advances the bar's value in fixed steps.
 */
#include "game/parking/ParkingFill.h"

#include <algorithm>

namespace game {

bool ParkingFill::Step(float& fill) {
  if (fill >= 1.f) return false;
  // The clamp gives exactly 1, which makes the equality test below reliable.
  fill = std::min(fill + kStep, 1.f);
  return fill == 1.f;
}

int ParkingFill::StepsToFull(float fill) {
  int steps = 0;
  while (fill < 1.f) {
    Step(fill);
    ++steps;
  }
  return steps;
}

}  // namespace game
