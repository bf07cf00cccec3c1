/*
 * Runs the slow-motion stretch of the stunt course. The trigger hands the camera over through
 * StuntVehicle, and when that succeeds one routine slows time, restores it with the third-person
 * view, and later reports the reward to the host.
 */
#include "game/dealership/ChangeCamera.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECTION(ChangeCamera) {
  t.Field("drivingCamera", &ChangeCamera::drivingCamera)
      .Field("drivingControls", &ChangeCamera::drivingControls)
      .Field("_vehicleObject", &ChangeCamera::_vehicleObject)
      .Field("host", &ChangeCamera::host)
      .Field("cameraChanged", &ChangeCamera::cameraChanged);
}

void ChangeCamera::OnTriggerEnter(eng::Collider& other) {
  // A refused takeover ends here, so the routine starts once per successful one.
  if (!StuntVehicle::TakeOverCamera(other, cameraChanged, _vehicleObject, drivingControls.get(), drivingCamera.get())) return;
  StartRoutine(SlowMotion());
}

eng::Routine ChangeCamera::SlowMotion() {
  co_await eng::Seconds(2.f);
  eng::Time::timeScale = 0.6f;
  co_await eng::Seconds(5.f);
  eng::Time::timeScale = 1.f;
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
  // Leaves time after the slow motion for an obstacle or the target to end the run first.
  co_await eng::Seconds(5.f);
  // An obstacle or the target has already ended (and paid) the run.
  if (SpriteDetector::HurdleDetect || SpriteDetector::SpriteDetect || SpriteDetector::HurdleHit) co_return;
  // The raised drag slows the vehicle down before the run is reported.
  if (_vehicleObject)
    if (auto* body = _vehicleObject->GetComponent<eng::Rigidbody>()) body->drag = 5.f;
  StuntCourseHost::Report(host, kReward);
  SpriteDetector::HurdleDetect = false;
}

}  // namespace game
