/*
 * Makes the ride gameplay known to the engine in a single call: component types first, then the
 * four scene names with their builders, then the scenario commands.
 */
#include "game/rides/RidesModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/rides/RideScene.h"
#include "game/rides/RideScenes.h"

namespace game {

void RegisterRides() {
  // Plain data such as RideTownPlan and RidesChoice has no entry here; Testing has one of its own
  // beside its base class RideOffersBoard.
  ENG_REGISTER(CareerModeTimer);
  ENG_REGISTER(CareerStory);
  ENG_REGISTER(CrashNotice);
  ENG_REGISTER(Dead);
  ENG_REGISTER(DragHandler);
  ENG_REGISTER(Driver);
  ENG_REGISTER(LevelManager);
  ENG_REGISTER(Manager);
  ENG_REGISTER(MoveOutFromVehicle);
  ENG_REGISTER(MoveTowardsDestination);
  ENG_REGISTER(MoveTowardsVehicle);
  ENG_REGISTER(PassengerManager);
  ENG_REGISTER(PassengerPortraits);
  ENG_REGISTER(PassengersPosition);
  ENG_REGISTER(Player);
  ENG_REGISTER(Refueling);
  ENG_REGISTER(RewardedAdScenario);
  ENG_REGISTER(RideAutopilot);
  ENG_REGISTER(RideBoardBinding);
  ENG_REGISTER(RideOffersBoard);
  ENG_REGISTER(RideSelectionManager);
  ENG_REGISTER(ScriptedLevel);
  ENG_REGISTER(SittingPositionsInVehicle);
  ENG_REGISTER(Testing);
  ENG_REGISTER(TypeWriterEffect);
  ENG_REGISTER(UpdateGPS);
  // The builders are handed over as functions, not called, so no scene is built at this point.
  eng::SceneManager::Register(RideScenes::kCareerDay, RideScene::BuildCareerDay);
  eng::SceneManager::Register(RideScenes::kDay, RideScene::BuildDay);
  eng::SceneManager::Register(RideScenes::kFree, RideScene::BuildFree);
  eng::SceneManager::Register(RideScenes::kNight, RideScene::BuildNight);
  AddRideScenarioCommands();
  AddRideExtrasScenarioCommands();
}

}  // namespace game
