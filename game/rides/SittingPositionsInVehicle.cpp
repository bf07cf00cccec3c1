/*
 * Deals out seats by a counter that every instance shares and that each Awake sets back to the
 * first seat.
 */
#include "game/rides/SittingPositionsInVehicle.h"

#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(SittingPositionsInVehicle) {
  using S = SittingPositionsInVehicle;
  t.Field("positionsInVehicle", &S::positionsInVehicle).Static("sittingPoint", &S::sittingPoint);
}

void SittingPositionsInVehicle::Awake() { sittingPoint = 0; }

eng::Transform* SittingPositionsInVehicle::PositionInVehicle() {
  if (positionsInVehicle.empty()) return nullptr;
  // The shared counter may come from a longer list: 3 with two seats restarts at 0.
  if (sittingPoint < 0 || sittingPoint >= static_cast<int>(positionsInVehicle.size())) sittingPoint = 0;
  eng::Transform* seat = positionsInVehicle[static_cast<std::size_t>(sittingPoint)].get();
  // Three seats are given out as 0, 1, 2, 2.
  if (sittingPoint + 1 < static_cast<int>(positionsInVehicle.size())) ++sittingPoint;
  return seat;
}

}  // namespace game
