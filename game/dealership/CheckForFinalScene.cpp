/*
 * Ends the stunt course with two routines started together: SlowMotion handles time and camera,
 * while Reward stops the vehicle and reports the payment. Reward waits in real seconds, so the
 * slowed time scale does not delay it.
 */
#include "game/dealership/CheckForFinalScene.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECTION(CheckForFinalScene) {
  t.Static("CollisionCount", &CheckForFinalScene::CollisionCount)
      .Field("drivingCamera", &CheckForFinalScene::drivingCamera)
      .Field("drivingControls", &CheckForFinalScene::drivingControls)
      .Field("_vehicleObject", &CheckForFinalScene::_vehicleObject)
      .Field("host", &CheckForFinalScene::host)
      .Field("cameraChanged", &CheckForFinalScene::cameraChanged);
}

void CheckForFinalScene::OnTriggerEnter(eng::Collider& other) {
  if (!StuntVehicle::TakeOverCamera(other, cameraChanged, _vehicleObject, drivingControls.get(), drivingCamera.get())) return;
  StartRoutine(SlowMotion());
  StartRoutine(Reward());
}

eng::Routine CheckForFinalScene::SlowMotion() {
  co_await eng::Seconds(1.f);
  eng::Time::timeScale = 0.6f;
  co_await eng::Seconds(5.f);
  eng::Time::timeScale = 1.f;
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
}

eng::Routine CheckForFinalScene::Reward() {
  co_await eng::RealSeconds(7.f);
  int reward = kReward;
  // The count is read once, 7 seconds after entry, so a bus knocked over later does not raise this
  // payment. With a count of 0 it pays 1000 at 7.5 seconds; otherwise 2000 at 13.
  if (CollisionCount != 0) {
    reward = kBusReward;
    co_await eng::RealSeconds(6.f);
  } else {
    co_await eng::RealSeconds(0.5f);
  }
  StuntVehicle::Stop(_vehicleObject.get());
  StuntCourseHost::Report(host, reward);
}

}  // namespace game
