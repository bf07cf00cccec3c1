/*
 * Hands the game over from a walking driver to the vehicle. Start lets the driver walk and shows
 * the marker; touching the seat trigger fades the screen, moves the driver to the seat pose, swaps
 * the cameras and calls VehicleControlsOn. That method brings up the driving overlay, has Manager
 * free the vehicle and start the ride flow, and switches the driver's object off.
 */
#include "game/rides/Driver.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/rides/Manager.h"
#include "game/rides/Player.h"

namespace game {

ENG_REFLECTION(Driver) {
  using D = Driver;
  t.Static("Instance", &D::Instance)
      .Field("drivingCamera", &D::drivingCamera)
      .Field("driverCamera", &D::driverCamera)
      .Field("drivingCanvas", &D::drivingCanvas)
      .Field("driverCanvasControl", &D::driverCanvasControl)
      .Field("walkingControl", &D::walkingControl)
      .Field("sittingPointParticle", &D::sittingPointParticle)
      .Field("driverSitPosition", &D::driverSitPosition)
      .Field("cutsceneCamera", &D::cutsceneCamera)
      .Field("animator", &D::animator)
      .Field("triggerd", &D::triggerd)
      .Op("VehicleControlsOn", &D::VehicleControlsOn)
      .Op("DriverSittingInVehicle", &D::DriverSittingInVehicle)
      .Op("DisableRootMotion", &D::DisableRootMotion);
}

void Driver::Start() {
  Instance = eng::Ref<Driver>(this);
  if (Player* p = Player::Instance.get()) cutsceneCamera = p->cutSceneCamEnter;
  if (sittingPointParticle) sittingPointParticle->SetActive(true);
  triggerd = false;
  if (walkingControl) {
    walkingControl->SetEnabled(true);
    walkingControl->canMove = true;
  }
}

void Driver::OnTriggerEnter(eng::Collider& other) {
  // Once VehicleControlsOn has set `triggerd`, a further touch is ignored.
  if (!other.CompareTag(kSitTag) || triggerd) return;
  if (Manager* m = Manager::Instance.get()) m->FadeImageLong(true);
  if (driverCanvasControl) driverCanvasControl->SetActive(false);
  // Read from the current Player at the moment of seating, then used here and again in
  // VehicleControlsOn.
  if (Player* p = Player::Instance.get()) driverSitPosition = p->driverSittingPositionAtStart;
  if (driverSitPosition) transform().SetPositionAndRotation(driverSitPosition->position(), driverSitPosition->rotation());
  if (sittingPointParticle) sittingPointParticle->SetActive(false);
  if (driverCamera) driverCamera->SetActive(false);
  if (drivingCamera) drivingCamera->SetActive(true);
  VehicleControlsOn();
}

void Driver::VehicleControlsOn() {
  // Manager sets these flags for a seated start or a vehicle change, where the driver is already
  // in place and the intro hand-over must not run.
  if (GameConstants::GameVehicleChange || GameConstants::GameNextRide) return;
  if (drivingCamera) drivingCamera->SetActive(true);
  if (drivingCanvas) drivingCanvas->SetActive(true);
  triggerd = true;
  if (walkingControl) walkingControl->canMove = false;
  if (driverSitPosition) transform().SetPositionAndRotation(driverSitPosition->position(), driverSitPosition->rotation());
  if (cutsceneCamera) cutsceneCamera->SetActive(false);
  if (Manager* m = Manager::Instance.get()) m->ShowRidesPanelAfterDriverSit();
  // Last, after Manager has been told, since it switches off the object this component sits on.
  gameObject().SetActive(false);
}

void Driver::DriverSittingInVehicle() {
  if (driverCanvasControl) driverCanvasControl->SetActive(false);
  if (driverCamera) driverCamera->SetActive(false);
  if (Player* p = Player::Instance.get()) driverSitPosition = p->driverSittingPositionAtStart;
  // The same sitting pose as Manager::SeatDriver sets: layer 1 at full weight, no walking speed,
  // both side-sitting flags off.
  if (animator) {
    animator->SetLayerWeight(1, 1.f);
    animator->SetFloat("Speed", 0.f);
    animator->SetBool("SitStart", true);
    animator->SetBool("SitLeft", false);
    animator->SetBool("SitRight", false);
  }
}

void Driver::DisableRootMotion() {
  // Each call lowers the driver by another 0.15 units.
  transform().SetPosition(transform().position() - glm::vec3(0.f, 0.15f, 0.f));
}

}  // namespace game
