/*
 * Swaps a standing bus for its wreck when a vehicle enters its trigger.
 */
#include "game/dealership/SchoolBus.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/SoundBase.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECTION(SchoolBus) {
  t.Field("_destroyedBus", &SchoolBus::_destroyedBus).Field("_collisionSound", &SchoolBus::_collisionSound);
}

void SchoolBus::OnTriggerEnter(eng::Collider& other) {
  // Switching the bus off below makes a further trigger call return here, so while it stays off
  // one bus adds no second hit to CollisionCount.
  if (!StuntVehicle::VehicleOf(other) || !gameObject().activeSelf()) return;
  if (_destroyedBus) _destroyedBus->SetActive(true);
  gameObject().SetActive(false);
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_collisionSound, kCrashVolume);
  CheckForFinalScene::CollisionCount += 1;
}

}  // namespace game
