/*
 * Handles the target at the end of a stunt run: a vehicle entering the trigger is remembered, and
 * a routine later stops it and reports the reward to the host. The static flags are shared by the
 * whole course, so an obstacle's HurdleDetect can turn a vehicle away here.
 */
#include "game/dealership/SpriteDetector.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECTION(SpriteDetector) {
  t.Static("HurdleDetect", &SpriteDetector::HurdleDetect)
      .Static("SpriteDetect", &SpriteDetector::SpriteDetect)
      .Static("HurdleHit", &SpriteDetector::HurdleHit)
      .Field("_vehicleObject", &SpriteDetector::_vehicleObject)
      .Field("host", &SpriteDetector::host);
}

// The flags are static and outlive the scene, so each visit has to clear what the last one left.
void SpriteDetector::Start() {
  HurdleDetect = false;
  SpriteDetect = false;
  HurdleHit = false;
}

void SpriteDetector::OnTriggerEnter(eng::Collider& other) {
  if (HurdleDetect) return;
  eng::SceneObject* vehicle = StuntVehicle::VehicleOf(other);
  if (!vehicle) return;
  SpriteDetect = true;
  _vehicleObject = vehicle;
  StartRoutine(Finish());
}

eng::Routine SpriteDetector::Finish() {
  co_await eng::RealSeconds(2.f);
  // Stop ignores a null vehicle, so the reward is still reported if the reference is empty by now.
  StuntVehicle::Stop(_vehicleObject.get());
  StuntCourseHost::Report(host, kReward);
  HurdleDetect = false;
}

}  // namespace game
