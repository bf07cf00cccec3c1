/*
 * Turns a vehicle's crash into an obstacle into the delayed end of a stunt run. A static flag on
 * SpriteDetector is shared by all obstacles, so one crash at a time is handled.
 */
#include "game/dealership/Hurdles.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECTION(Hurdles) {
  t.Field("_vehicleObject", &Hurdles::_vehicleObject)
      .Field("host", &Hurdles::host).Field("drivingCamera", &Hurdles::drivingCamera);
}

void Hurdles::OnCollisionEnter(const eng::Collision& collision) {
  if (SpriteDetector::HurdleDetect) return;
  // The rigidbody's object is preferred because the collider that was hit may sit on a child of
  // the car.
  eng::SceneObject* vehicle = collision.rigidbody ? StuntVehicle::VehicleOf(collision.rigidbody->gameObject())
                                                  : StuntVehicle::VehicleOf(collision.gameObject());
  if (!vehicle) return;
  SpriteDetector::HurdleDetect = true;
  SpriteDetector::HurdleHit = true;
  _vehicleObject = vehicle;
  StartRoutine(Finish());
}

eng::Routine Hurdles::Finish() {
  // Real time, so slow motion does not stretch the wait. The shared flag is released only after
  // the report, which keeps a second hit from starting another run meanwhile.
  co_await eng::RealSeconds(2.f);
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
  StuntVehicle::Stop(_vehicleObject.get());
  StuntCourseHost::Report(host, kReward);
  SpriteDetector::HurdleDetect = false;
}

}  // namespace game
