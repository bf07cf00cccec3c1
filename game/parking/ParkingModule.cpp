/*
 * Makes the parking mode known to the engine: registers its three component types, then the
 * function that builds the scene under its name.
 */
#include "game/parking/ParkingModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/parking/ParkingScene.h"

namespace game {

void RegisterParking() {
  ENG_REGISTER(ParkingFailureWatch);
  ENG_REGISTER(ParkingManager);
  ENG_REGISTER(VehicleController);
  eng::SceneManager::Register(SceneNames::kParking, ParkingScene::Build);
}

}  // namespace game
