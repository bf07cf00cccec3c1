/*
 * Reacts to the trigger volumes a ride vehicle drives into. A walker is knocked down and the drive
 * goes on; a passenger point or fuel station parks the vehicle on the trigger's own pose through
 * StopAt, takes control away and stops fuel use, and in the career scene the level timer as well.
 * GetControlsBack is the counterpart of StopAt: outside the career it restores drag, engine
 * volumes, cameras and control, so a value changed in one has to be matched in the other. Both
 * reach the rest of the ride through the Manager instance and do without it when there is none.
 */
#include "game/rides/Player.h"
#include "game/rides/Dead.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/Refueling.h"
#include "game/rides/RideScenes.h"

namespace game {

ENG_REFLECTION(Player) {
  using P = Player;
  t.Static("Instance", &P::Instance)
      .Field("rigidBody", &P::rigidBody)
      .Field("vehicleDoor", &P::vehicleDoor)
      .Field("driverSittingPositionAtStart", &P::driverSittingPositionAtStart)
      .Field("vehicleCam", &P::vehicleCam)
      .Field("cutSceneCamEnter", &P::cutSceneCamEnter)
      .Field("cutSceneCamExit", &P::cutSceneCamExit)
      .Field("drivingControls", &P::drivingControls)
      .Field("vehicleController", &P::vehicleController)
      .Field("sceneName", &P::sceneName)
      .Field("fuelTrigger", &P::fuelTrigger)
      .Op("GetControlsBack", &P::GetControlsBack);
}

void Player::Awake() { Instance = eng::Ref<Player>(this); }

// References filled in beforehand win; only empty ones are looked up on this object. The scene
// name is overwritten with the selected mode whatever the field held.
void Player::Start() {
  if (!rigidBody) rigidBody = gameObject().GetComponent<eng::Rigidbody>();
  if (!vehicleController) vehicleController = gameObject().GetComponent<eng::CarController>();
  sceneName = GameConstants::SelectedMode;
}

// The velocities are cleared before the jump so the vehicle doesn't carry its old motion away from
// the spot, and the high drag damps later pushes.
void Player::StopAt(const eng::Transform& spot) {
  if (rigidBody) {
    rigidBody->SetVelocity(glm::vec3(0.f));
    rigidBody->SetAngularVelocity(glm::vec3(0.f));
    rigidBody->drag = kStopDrag;
  }
  transform().SetPositionAndRotation(spot.position(), spot.rotation());
  if (vehicleController) {
    vehicleController->canControl = false;
    vehicleController->ReleaseInputs();
    vehicleController->maxEngineSoundVolume = 0.f;
    vehicleController->idleEngineSoundVolume = 0.f;
  }
}

void Player::OnTriggerEnter(eng::Collider& other) {
  Manager* m = Manager::Instance.get();
  // Walkers come first and return, so running into one leaves fuel use and the career timer going.
  if (other.CompareTag(Dead::kTag)) {  // a walker run into: knocked down
    Dead::Hit(other.gameObject(), transform().forward());
    return;
  }
  if (other.CompareTag(PassengersPosition::kTag)) {
    StopAt(other.transform());
    if (m) {
      m->FadeImageLong(true);
      m->UpdateRespawnPosition(&other.transform());
      m->DisableChangeVehicleProps();
    }
  } else if (other.CompareTag(kFuelTag)) {
    // The latch holds until OnTriggerExit, so a repeated enter at the same station neither parks
    // the vehicle again nor reopens the panel.
    if (fuelTrigger) return;
    fuelTrigger = true;
    StopAt(other.transform());
    if (m) m->ShowFuelRefillPanel();
  } else {
    return;
  }
  // Reached from passenger points and fuel stations alike. The fuel routine notices the cleared
  // flag when it next tests its loop condition.
  Refueling::ConsumingFuel = false;
  if (sceneName == RideScenes::kCareerDay) {
    CareerModeTimer::timer = false;
    if (CareerModeTimer* t = CareerModeTimer::Instance.get()) t->StopLevelTimer();
  }
}

void Player::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag(kFuelTag)) fuelTrigger = false;
}

void Player::ShowCutScene(bool enter) {
  if (vehicleCam) vehicleCam->SetActive(false);
  if (drivingControls) drivingControls->SetActive(false);
  if (enter && cutSceneCamEnter) cutSceneCamEnter->SetActive(true);
  if (!enter && cutSceneCamExit) cutSceneCamExit->SetActive(true);
}

void Player::GetControlsBack() {
  // In the career a seated passenger completes the task instead of resuming the drive, so this
  // branch gives back control and leaves cameras, drag and volumes alone.
  if (sceneName != RideScenes::kCareerDay) {
    if (cutSceneCamEnter) cutSceneCamEnter->SetActive(false);
    if (cutSceneCamExit) cutSceneCamExit->SetActive(false);
    if (vehicleCam) vehicleCam->SetActive(true);
    if (rigidBody) rigidBody->drag = kDrivingDrag;
    if (vehicleController) {
      vehicleController->canControl = true;
      vehicleController->maxEngineSoundVolume = 0.35f;
      vehicleController->idleEngineSoundVolume = 0.3f;
    }
    if (drivingControls) drivingControls->SetActive(true);
    if (Manager* m = Manager::Instance.get())
      if (m->refueling) m->refueling->ResumeConsumeFuel();
  } else {
    if (vehicleController) vehicleController->canControl = true;
    if (Manager* m = Manager::Instance.get()) m->TaskCompleted();
  }
}

}  // namespace game
