/*
 * Makes the garage's component types known to reflection, then ties the scene name in
 * GarageScene::kName to the function that builds it.
 */
#include "game/garage/GarageModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/garage/GarageScene.h"

namespace game {

void RegisterGarage() {
  ENG_REGISTER(BaseRotate);
  ENG_REGISTER(BusSelection);
  ENG_REGISTER(DragRotateObject);
  ENG_REGISTER(Garage);
  ENG_REGISTER(UIDrage);
  ENG_REGISTER(VehicleLockingDetail);
  eng::SceneManager::Register(GarageScene::kName, &GarageScene::Build);
}

}  // namespace game
