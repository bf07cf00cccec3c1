/*
 * Runs the exchange of passengers between a point and the vehicle. OnEnable restores markers and
 * trigger, and Collect gathers the passengers' components; OnTriggerEnter then recognises the
 * player's vehicle, gives the walkers its door and starts Boarding or Leaving according to
 * scenario. Those routines release the movement components, which carry on by themselves after the
 * point has switched itself off.
 */
#include "game/rides/PassengersPosition.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rides/MoveOutFromVehicle.h"
#include "game/rides/MoveTowardsDestination.h"
#include "game/rides/MoveTowardsVehicle.h"
#include "game/rides/Player.h"
#include "game/rides/UpdateGPS.h"

namespace game {

ENG_REFLECTION(PassengersPosition) {
  using P = PassengersPosition;
  t.Field("scenario", &P::scenario)
      .Field("passengersAtCheckPoint", &P::passengersAtCheckPoint)
      .Field("positions", &P::positions)
      .Field("dropPosition", &P::dropPosition)
      .Field("passengersCount", &P::passengersCount)
      .Field("moveTowardsDestinations", &P::moveTowardsDestinations)
      .Field("moveTowardsVehicle", &P::moveTowardsVehicle)
      .Field("moveOutFromVehicle", &P::moveOutFromVehicle)
      .Field("animatorPassengers", &P::animatorPassengers)
      .Field("passengersCapsuleCollider", &P::passengersCapsuleCollider)
      .Field("toDisableObjects", &P::toDisableObjects)
      .Field("updateGPS", &P::updateGPS)
      .Field("trigger", &P::trigger);
}

namespace {
eng::SceneObject* At(const std::vector<eng::Ref<eng::SceneObject>>& list, int i) {
  return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

// The count follows positions, not passengersAtCheckPoint, so a drop point too handles at most as
// many passengers as it has positions, even though it does not read where they are.
void PassengersPosition::Awake() {
  passengersCount = static_cast<int>(positions.size());
  if (!trigger) trigger = gameObject().GetComponent<eng::BoxCollider>();
}

// Runs on each activation, which PassengerManager::SwitchOn forces by switching the point off and
// on; that rearms a point used before.
void PassengersPosition::OnEnable() {
  for (auto& o : toDisableObjects)
    if (o) o->SetActive(true);
  if (trigger) trigger->SetEnabled(true);
  if (scenario == GameScenario::Pick)
    for (int i = 0; i < passengersCount; ++i)
      if (eng::SceneObject* p = At(passengersAtCheckPoint, i)) {
        const eng::Transform* spot = positions[static_cast<std::size_t>(i)].get();
        // A passenger without a spot is shown where it already stands.
        if (spot) p->transform().SetPositionAndRotation(spot->position(), spot->rotation());
        p->SetActive(true);
      }
  if (!updateGPS) updateGPS = gameObject().GetComponent<UpdateGPS>();
  Collect();
}

// Empty passenger slots are skipped in each list alike, while a missing component still takes up
// an entry, so entries with the same index belong to the same passenger. With passengers A, none,
// C and a count of 3, C's components land at index 1, not 2.
void PassengersPosition::Collect() {
  moveTowardsVehicle.clear();
  moveTowardsDestinations.clear();
  moveOutFromVehicle.clear();
  animatorPassengers.clear();
  passengersCapsuleCollider.clear();
  for (int i = 0; i < passengersCount; ++i) {
    eng::SceneObject* p = At(passengersAtCheckPoint, i);
    if (!p) continue;
    if (scenario == GameScenario::Pick) {
      moveTowardsVehicle.emplace_back(p->GetComponent<MoveTowardsVehicle>());
    } else {
      moveTowardsDestinations.emplace_back(p->GetComponent<MoveTowardsDestination>());
      moveOutFromVehicle.emplace_back(p->GetComponent<MoveOutFromVehicle>());
    }
    animatorPassengers.emplace_back(p->GetComponent<eng::Animator>());
    passengersCapsuleCollider.emplace_back(p->GetComponent<eng::CapsuleCollider>());
  }
}

void PassengersPosition::OnTriggerEnter(eng::Collider& other) {
  // The trigger is disabled at the end of this method, so this check turns away a further collider
  // of the same vehicle that would start the routine again.
  if (!trigger || !trigger->enabled()) return;
  eng::SceneObject* vehicle = &other.gameObject();
  // The collider may sit on a part of the vehicle, so the tag and the Player are looked for on the
  // object that carries its rigidbody.
  if (eng::Rigidbody* body = other.attachedRigidbody()) vehicle = &body->gameObject();
  if (!vehicle->CompareTag(Player::kTag)) return;
  Player* player = vehicle->GetComponent<Player>();
  if (!player) return;
  if (scenario == GameScenario::Pick) {
    for (auto& walker : moveTowardsVehicle)
      if (walker) walker->target = player->vehicleDoor;
    for (auto& capsule : passengersCapsuleCollider)
      if (capsule) capsule->isTrigger = true;  // the passenger passes through the vehicle
    StartRoutine(Boarding(eng::Ref<eng::SceneObject>(vehicle)));
  } else {
    for (auto& walker : moveOutFromVehicle)
      if (walker) walker->toMoveOutPoint = player->vehicleDoor;
    StartRoutine(Leaving(eng::Ref<eng::SceneObject>(vehicle)));
  }
  for (auto& o : toDisableObjects)
    if (o) o->SetActive(false);
  trigger->SetEnabled(false);
}

eng::Routine PassengersPosition::Boarding(eng::Ref<eng::SceneObject> vehicle) {
  co_await eng::NextFrame();
  // The vehicle is checked again after the wait; if it is gone by then, the cut scene is skipped
  // and the passengers still walk.
  Player* player = vehicle ? vehicle->GetComponent<Player>() : nullptr;
  if (player) player->ShowCutScene(true);
  co_await eng::Seconds(1.f);
  for (std::size_t i = 0; i < moveTowardsVehicle.size(); ++i) {
    if (MoveTowardsVehicle* walker = moveTowardsVehicle[i].get()) {
      walker->SetEnabled(true);
      // MoveTowardsVehicle::Update does nothing while arrived is true, so clearing it is what sets
      // the walker going.
      walker->arrived = false;
    }
    if (i < animatorPassengers.size() && animatorPassengers[i]) {
      animatorPassengers[i]->SetBool("Move", true);
      animatorPassengers[i]->SetBool("Sit", false);
    }
  }
  if (updateGPS) updateGPS->ChangeGPSDestination(At(passengersAtCheckPoint, 0));
  gameObject().SetActive(false);
}

eng::Routine PassengersPosition::Leaving(eng::Ref<eng::SceneObject> vehicle) {
  co_await eng::NextFrame();
  Player* player = vehicle ? vehicle->GetComponent<Player>() : nullptr;
  if (player) player->ShowCutScene(false);
  // MoveTowardsVehicle::SitDown deactivated the passengers, so they are made active again before
  // their components are put to work.
  for (int i = 0; i < passengersCount; ++i)
    if (eng::SceneObject* p = At(passengersAtCheckPoint, i)) p->SetActive(true);
  for (std::size_t i = 0; i < moveOutFromVehicle.size(); ++i) {
    // The destination is given now because MoveOutFromVehicle later enables MoveTowardsDestination
    // without setting a target, and its Update does nothing without one.
    if (i < moveTowardsDestinations.size() && moveTowardsDestinations[i])
      moveTowardsDestinations[i]->target = dropPosition;
    if (MoveOutFromVehicle* out = moveOutFromVehicle[i].get()) {
      out->SetEnabled(true);
      out->move = true;
    }
    if (i < animatorPassengers.size() && animatorPassengers[i]) {
      animatorPassengers[i]->SetBool("Bend", true);
      animatorPassengers[i]->SetBool("Sit", false);
    }
  }
  gameObject().SetActive(false);
}

}  // namespace game
