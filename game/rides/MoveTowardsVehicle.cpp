#include "game/rides/MoveTowardsVehicle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerWalk.h"
#include "game/rides/Player.h"
#include "game/rides/SittingPositionsInVehicle.h"

namespace game {

ENG_REFLECTION(MoveTowardsVehicle) {
  using M = MoveTowardsVehicle;
  t.Field("target", &M::target)
      .Field("speed", &M::speed)
      .Field("arrived", &M::arrived)
      .Field("sittingPositionsInVehicle", &M::sittingPositionsInVehicle)
      .Field("animator", &M::animator)
      .Field("sitPosition", &M::sitPosition)
      .Property("Arrived", [](M& m) { return eng::Value(m.arrived); });
}

void MoveTowardsVehicle::OnTriggerEnter(eng::Collider& other) {
  if (other.CompareTag(SittingPositionsInVehicle::kTag))
    if (auto* seats = other.gameObject().GetComponent<SittingPositionsInVehicle>()) sittingPositionsInVehicle = seats;
}

void MoveTowardsVehicle::Update() {
  if (arrived || !target) return;
  const float left = PassengerWalk::Step(transform(), target->position(), speed, eng::Time::deltaTime);
  if (left < kArrival) SitDown();
}

void MoveTowardsVehicle::SitDown() {
  arrived = true;
  Manager* m = Manager::Instance.get();
  if (m) m->FadeImage(true);
  // The door trigger encloses the door point, so a walker has crossed it by
  // now; a walker whose body the trigger could not see takes the seats of
  // the vehicle the door belongs to.
  Player* vehicle = target ? target->gameObject().GetComponentInParent<Player>() : nullptr;
  if (!sittingPositionsInVehicle && vehicle)
    sittingPositionsInVehicle = vehicle->gameObject().GetComponentInChildren<SittingPositionsInVehicle>(true);
  eng::Transform* seat = sittingPositionsInVehicle ? sittingPositionsInVehicle->PositionInVehicle() : nullptr;
  sitPosition = seat;
  if (seat) {
    // Rides along with the vehicle the seat belongs to.
    if (Player* owner = seat->gameObject().GetComponentInParent<Player>()) transform().SetParent(&owner->transform(), true);
    transform().SetPositionAndRotation(seat->position(), seat->rotation());
  }
  if (animator) {
    animator->SetBool("Bend", false);
    animator->SetBool("Sit", true);
  }
  if (Player* p = Player::Instance.get()) p->GetControlsBack();
  if (m) m->PickupCompleteAd();
  SetEnabled(false);
  gameObject().SetActive(false);
}

}  // namespace game
