#include "game/dealership/SpriteDetector.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/StuntVehicle.h"

namespace game {

ENG_REFLECT(SpriteDetector) {
  t.Static("HurdleDetect", &SpriteDetector::HurdleDetect)
      .Static("SpriteDetect", &SpriteDetector::SpriteDetect)
      .Static("HurdleHit", &SpriteDetector::HurdleHit)
      .Field("_vehicleObject", &SpriteDetector::_vehicleObject);
}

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
  StuntVehicle::Stop(_vehicleObject.get());
  if (SalePurchaseManager* m = SalePurchaseManager::Instance.get()) m->ShowRideComplete(kReward);
  HurdleDetect = false;
}

}  // namespace game
