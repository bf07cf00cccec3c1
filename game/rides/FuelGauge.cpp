/*
 * Works out the tank's fill and its percentage text: 45 of 150 units gives 0.3 and "30".
 */
#include "game/rides/FuelGauge.h"

#include "engine/core/Format.h"

namespace game {

float FuelGauge::Fill(int remaining, int capacity) {
  // Avoids a division by zero; such a tank counts as empty.
  if (capacity <= 0) return 0.f;
  return static_cast<float>(remaining) / static_cast<float>(capacity);
}

std::string FuelGauge::Text(float fill) { return eng::Format::Whole(fill * 100.f); }

}  // namespace game
