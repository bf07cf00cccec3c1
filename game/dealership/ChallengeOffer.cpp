/*
 * Times the challenge offer during a test drive and moves the car to the stunt course and back.
 * Offer silences the engine and pauses the game; Answer must follow to restart time and restore
 * the volumes. Move works in both directions, chosen by the flag it flips, and uses the placement
 * saved on the way out for the return.
 */
#include "game/dealership/ChallengeOffer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/dealership/StuntModeManager.h"
#include "game/modes/UiRefs.h"

namespace game {

namespace {

eng::CarController* ControllerOf(const eng::Ref<eng::SceneObject>& car) {
  return car ? car->GetComponent<eng::CarController>() : nullptr;
}

}  // namespace

eng::Routine ChallengeOffer::Offer(Parts parts, const eng::Ref<eng::SceneObject>& car) {
  // A car parked within the ten seconds has ended its test drive: the player
  // is on foot and the car frozen, so there is nothing to drive to the course.
  const auto parked = [&car] {
    auto* controller = ControllerOf(car);
    // A car that is gone or has no controller does not count as parked; the separate check after
    // the second wait handles a missing car.
    return controller && !controller->enabled();
  };
  co_await eng::Seconds(kSilenceAfter);
  if (parked()) co_return;
  Silence(car);
  co_await eng::Seconds(kOfferAfterSilence);
  if (!car) co_return;  // sold (or gone) within the ten seconds: nothing to take to the course
  if (parked()) {
    // The engine is already silenced here, so leaving without this would keep the car mute.
    Restore(car);
    co_return;
  }
  SetShown(parts.panel, true);
  eng::Time::timeScale = 0.f;
}

void ChallengeOffer::Answer(const Parts& parts, const eng::Ref<eng::SceneObject>& car, bool accepted) {
  // On acceptance the panel is left up, and Move hides it.
  if (!accepted) SetShown(parts.panel, false);
  eng::Time::timeScale = 1.f;
  Restore(car);
}

void ChallengeOffer::Silence(const eng::Ref<eng::SceneObject>& car) {
  if (auto* c = ControllerOf(car)) {
    // Saved before zeroing. Calls must alternate with Restore, as a second one in a row would save
    // the zeros.
    idleVolume = c->idleEngineSoundVolume;
    runningVolume = c->maxEngineSoundVolume;
    c->idleEngineSoundVolume = 0.f;
    c->maxEngineSoundVolume = 0.f;
  }
}

void ChallengeOffer::Restore(const eng::Ref<eng::SceneObject>& car) {
  if (auto* c = ControllerOf(car)) {
    c->idleEngineSoundVolume = idleVolume;
    c->maxEngineSoundVolume = runningVolume;
  }
}

eng::Routine ChallengeOffer::Move(Parts parts, eng::Ref<eng::SceneObject> car, bool& onCourse) {
  eng::Ref<eng::Rigidbody> body = car ? car->GetComponent<eng::Rigidbody>() : nullptr;
  eng::Ref<eng::CarController> controller = ControllerOf(car);
  // Taken before the flag flips: false means heading out, so the map and route line go and the
  // course appears; true reverses that.
  const bool back = onCourse;
  SetShown(parts.drivingMap, back);
  SetShown(parts.routeLine, back);
  for (const auto& o : parts.course) SetShown(o, !back);
  if (back) {
    SetShown(parts.completePanel, false);
  } else {
    SetShown(parts.drivingControls, false);
    // Must be read before the car is placed at the start, or the return would lead there.
    if (car) previous = {car->transform().position(), car->transform().rotation()};
  }
  SetShown(parts.panel, false);
  if (body) {
    // Stops the car so it does not carry its speed to the new place; the drag of 5 holds it until
    // the settle second ends.
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    body->drag = 5.f;
  }
  if (controller) controller->canControl = false;
  if (parts.fade) parts.fade();
  if (car) {
    if (back) {
      car->transform().SetPositionAndRotation(previous.position, previous.rotation);
    } else if (parts.start) {
      car->transform().SetPositionAndRotation(parts.start->position(), parts.start->rotation());
    }
  }
  onCourse = !onCourse;
  co_await eng::Seconds(kSettleSeconds);
  if (body) body->drag = 0.01f;
  if (controller) controller->canControl = true;
  SetShown(parts.drivingControls, true);
  StuntModeManager::ActivateNextSetPiece(parts.spikes.get(), parts.buses.get());
}

}  // namespace game
