/*
 * Draws a random vehicle number that differs from the garage's, with the number source passed in
 * by the caller or defaulting to the engine's.
 */
#include "game/parking/VehicleSwap.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

int VehicleSwap::Pick(int garageVehicle, const Draw& draw, int count) {
  // Redrawing from a single number could loop forever; a count of 0 gives 0.
  if (count < 2) return std::clamp(garageVehicle, 0, std::max(count - 1, 0));
  int number = draw(count);
  while (number == garageVehicle) number = draw(count);
  return number;
}

int VehicleSwap::Pick(int garageVehicle, int count) {
  return Pick(garageVehicle, [](int n) { return eng::Random::Range(0, n); }, count);
}

}  // namespace game
