/*
 * Handles cars touching the finish volume, splitting them by tag into the player's and the
 * opponents'. Opponents raise the place counter until the player's crossing sets positionSaved,
 * which fixes the place and blocks a second finish. The player's crossing then switches cameras
 * and controls and starts a timed routine that hands the reward to RacingManager.
 */
#include "game/racing/FinishPoint.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "game/core/SoundBase.h"
#include "game/racing/RacingManager.h"

namespace game {

ENG_REFLECTION(FinishPoint) {
  using F = FinishPoint;
  t.Field("_drivingControls", &F::_drivingControls)
      .Field("_drivingCamera", &F::_drivingCamera)
      .Field("_finalCamera", &F::_finalCamera)
      .Field("_confettiParticles", &F::_confettiParticles)
      .Field("_carController", &F::_carController)
      .Field("_rigidbody", &F::_rigidbody)
      .Field("player", &F::player)
      .Field("position", &F::position)
      .Field("successReward", &F::successReward)
      .Field("failReward", &F::failReward)
      .Field("positionSaved", &F::positionSaved);
}

namespace {

// The car a collider belongs to: the object of its body, else its own.
eng::SceneObject& CarOf(eng::Collider& c) {
  // Tags and components are looked up on the body's object, so a collider on a child part still
  // counts as the whole car.
  if (eng::Rigidbody* body = c.attachedRigidbody()) return body->gameObject();
  return c.gameObject();
}

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void FinishPoint::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& car = CarOf(other);
  if (car.CompareTag("Player")) PlayerCrossed(car);
  else if (car.CompareTag("Vehicle")) OpponentCrossed(car);
}

void FinishPoint::PlayerCrossed(eng::SceneObject& car) {
  if (positionSaved) return;
  // Set before anything else, so a second collider of the same car entering the volume returns at
  // the check above.
  positionSaved = true;
  player = &car;
  _rigidbody = car.GetComponent<eng::Rigidbody>();
  _carController = car.GetComponent<eng::CarController>();
  if (eng::CarController* c = _carController.get()) {
    // With the player's control off, the inputs set below are full throttle and full brake
    // together with full steer to one side.
    c->canControl = false;
    c->throttleInput = 1.f;
    c->brakeInput = 1.f;
    c->steerInput = -1.f;
  }
  if (_rigidbody) _rigidbody->drag = kPlayerDrag;
  Show(_drivingCamera, false);
  Show(_finalCamera, true);
  Show(_confettiParticles, true);
  Show(_drivingControls, false);
  if (SoundBase* s = SoundBase::_instance.get(); s && _bonusSound) s->PlayOne(_bonusSound, kBonusVolume);
  StartRoutine(PlayFinalCutscene());
}

void FinishPoint::OpponentCrossed(eng::SceneObject& car) {
  // Tested before the car is recorded; a returning car is still stopped again below but adds no
  // second place.
  const bool again = std::any_of(finished_.begin(), finished_.end(), [&car](const auto& f) { return f.get() == &car; });
  if (auto* driver = car.GetComponent<eng::AiCarController>()) driver->SetEnabled(false);
  if (auto* controller = car.GetComponent<eng::CarController>()) controller->SetEnabled(false);
  if (auto* body = car.GetComponent<eng::Rigidbody>()) body->drag = kOpponentDrag;
  if (again) return;
  finished_.emplace_back(&car);
  // Starting from 1, two opponents ahead of the player make it 3, which pays failReward; later
  // arrivals leave it alone.
  if (!positionSaved) ++position;
}

eng::Routine FinishPoint::PlayFinalCutscene() {
  co_await eng::Seconds(kFinalCutsceneSeconds);
  // The place cannot have changed during the wait, since positionSaved stops the count.
  if (RacingManager* m = RacingManager::Instance.get()) m->ShowRideComplete(RewardFor(position));
  Show(player, false);
}

}  // namespace game
