/*
 * Starts a stunt inside the dealership scene, either through the StartStunt operation or from
 * Start when RestartStunt was left set. StartStunt swaps the scene over to stunt mode, readies a
 * random car and its camera, and shows one set-piece. The restart request and the set-piece turn
 * are static, so they carry over from one scene load to the next.
 */
#include "game/dealership/StuntModeManager.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/core/GameConstants.h"
#include "game/core/SoundBase.h"

namespace game {

ENG_REFLECTION(StuntModeManager) {
  using S = StuntModeManager;
  t.Static("RestartStunt", &S::RestartStunt)
      .Static("StuntPlaying", &S::StuntPlaying)
      .Field("_modesPanel", &S::_modesPanel)
      .Field("_spikesStunt", &S::_spikesStunt)
      .Field("_busesStunt", &S::_busesStunt)
      .Field("_stuntModeObjectsToEnable", &S::_stuntModeObjectsToEnable)
      .Field("_stuntModeObjectsToDisable", &S::_stuntModeObjectsToDisable)
      .Field("_playerCars", &S::_playerCars)
      .Field("drivingCamera", &S::drivingCamera)
      .Field("_stuntPosition", &S::_stuntPosition)
      .Op("StartStunt", &S::StartStunt);
}

// With the flag false the buses are shown and it becomes true; the next call shows the spikes and
// makes it false again. The turn passes even when the chosen piece is null.
void StuntModeManager::ActivateNextSetPiece(eng::SceneObject* spikes, eng::SceneObject* buses) {
  eng::SceneObject* piece = GameConstants::OneStuntPlayedAlready ? spikes : buses;
  if (piece) piece->SetActive(true);
  GameConstants::OneStuntPlayedAlready = !GameConstants::OneStuntPlayedAlready;
}

void StuntModeManager::Start() {
  StuntPlaying = false;
  if (RestartStunt) StartStunt();
}

void StuntModeManager::StartStunt() {
  // Using up the request here keeps the next dealership start from launching another stunt.
  RestartStunt = false;
  StuntPlaying = true;
  for (const auto& o : _stuntModeObjectsToEnable)
    if (o) o->SetActive(true);
  // Runs after the enabling loop, so an object in both lists ends up hidden.
  for (const auto& o : _stuntModeObjectsToDisable)
    if (o) o->SetActive(false);
  if (_modesPanel) _modesPanel->SetActive(false);
  if (!_playerCars.empty()) {
    // The pick is used directly as an index, so the range must leave out its upper bound: three
    // cars give 0 to 2.
    const int pick = eng::Random::Range(0, static_cast<int>(_playerCars.size()));
    if (eng::SceneObject* car = _playerCars[static_cast<std::size_t>(pick)].get()) {
      // The car is placed before it is switched on, so it never appears at its old spot.
      if (_stuntPosition) car->transform().SetPositionAndRotation(_stuntPosition->position(), _stuntPosition->rotation());
      car->SetActive(true);
      // Lifts whatever constraints the body had, so that the car can move and turn freely.
      if (auto* body = car->GetComponent<eng::Rigidbody>()) body->constraints = eng::RigidbodyConstraints::None;
      auto* controller = car->GetComponent<eng::CarController>();
      if (drivingCamera) drivingCamera->target = controller;
      if (controller) {
        controller->SetEnabled(true);
        controller->StartEngine();
      }
    }
  }
  ActivateNextSetPiece(_spikesStunt.get(), _busesStunt.get());
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

}  // namespace game
