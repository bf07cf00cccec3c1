/*
 * Takes a dropped passenger from the door to the drop position and closes the ride.
 * MoveOutFromVehicle enables the component and then clears arrived, which lets Update step each
 * frame; PassengersPosition has set the target before that. On arrival Update puts the passenger
 * away, settles which kind of ending applies, and switches off both component and object.
 */
#include "game/rides/MoveTowardsDestination.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/rides/CareerStory.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerWalk.h"
#include "game/rides/ScriptedLevel.h"

namespace game {

ENG_REFLECTION(MoveTowardsDestination) {
  using M = MoveTowardsDestination;
  t.Field("target", &M::target)
      .Field("speed", &M::speed)
      .Field("arrived", &M::arrived)
      .Field("animator", &M::animator)
      .Field("capsuleCollider", &M::capsuleCollider)
      .Field("parentPassenger", &M::parentPassenger)
      .Property("Arrived", [](M& m) { return eng::Value(m.arrived); })
      .Op("StartWalking", &M::StartWalking);
}

void MoveTowardsDestination::OnEnable() {
  arrived = true;  // stands still until told
  // The animator flags are written on the first enable alone; if no animator is set by then, later
  // enables do not write them either.
  if (firstEnable_ && animator) {
    animator->SetBool("Sit", false);
    animator->SetBool("Bend", false);
    animator->SetBool("Move", true);
  }
  firstEnable_ = false;
}

void MoveTowardsDestination::StartWalking() {
  arrived = false;
  transform().SetPosition(transform().position() + glm::vec3(0.f, 0.5f, 0.f));
}

void MoveTowardsDestination::Update() {
  if (arrived || !target) return;
  const float left = PassengerWalk::Step(transform(), target->position(), speed, eng::Time::deltaTime);
  if (left >= kArrival) return;
  arrived = true;
  transform().SetParent(parentPassenger.get(), true);
  transform().SetPosition(glm::vec3(0.f));
  if (animator) animator->SetBool("Move", false);
  if (Manager* m = Manager::Instance.get()) {
    m->FadeImage(true);
    // A stop before a scripted level's last is one of its tasks; a career
    // level ends on its story: the panel reports the success once told.
    if (ScriptedLevel::DropOff()) {
    } else if (!(CareerStory::Instance && CareerStory::Instance->Tell(m->levelNo))) {
      // Runs when DropOff() is false and either there is no CareerStory or its Tell() returns
      // false for this level.
      m->LevelSuccess();
    }
  }
  SetEnabled(false);
  // PassengersPosition turns a boarding passenger's capsule into a trigger; this turns it back.
  if (capsuleCollider) capsuleCollider->isTrigger = false;
  gameObject().SetActive(false);
}

}  // namespace game
