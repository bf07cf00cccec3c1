/*
 * Carries a leaving passenger to the door and passes it on to the next walk. PassengersPosition
 * sets toMoveOutPoint before enabling the component; OnEnable then takes the door's rotation, and
 * Update keeps it while moving until the handover, after which the component disables itself.
 */
#include "game/rides/MoveOutFromVehicle.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/rides/MoveTowardsDestination.h"
#include "game/rides/PassengerWalk.h"

namespace game {

ENG_REFLECTION(MoveOutFromVehicle) {
  using M = MoveOutFromVehicle;
  t.Field("toMoveOutPoint", &M::toMoveOutPoint)
      .Field("move", &M::move)
      .Field("speed", &M::speed)
      .Field("moveTowardsDestination", &M::moveTowardsDestination)
      .Field("parentPassenger", &M::parentPassenger);
}

void MoveOutFromVehicle::OnEnable() {
  if (!moveTowardsDestination) moveTowardsDestination = gameObject().GetComponent<MoveTowardsDestination>();
  move = true;
  if (toMoveOutPoint) transform().SetRotation(toMoveOutPoint->rotation());
}

void MoveOutFromVehicle::Update() {
  if (!toMoveOutPoint) return;
  const float left = PassengerWalk::Step(transform(), toMoveOutPoint->position(), speed, eng::Time::deltaTime, false);
  if (!move || left >= kArrival) return;
  move = false;
  transform().SetParent(parentPassenger.get(), true);
  if (moveTowardsDestination) {
    // MoveTowardsDestination::OnEnable sets arrived to true, so the flag is cleared after
    // enabling; in the reverse order the passenger could stay standing.
    moveTowardsDestination->SetEnabled(true);
    moveTowardsDestination->arrived = false;
  }
  SetEnabled(false);
}

}  // namespace game
