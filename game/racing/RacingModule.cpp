/*
 * Ties the kRacing scene name to RacingScene::Build, after registering the component types which
 * that builder and its panels attach to objects.
 */
#include "game/racing/RacingModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/racing/RacingScene.h"

namespace game {

void RegisterRacing() {
  ENG_REGISTER(FinishPoint);
  ENG_REGISTER(PositionManager);
  ENG_REGISTER(RaceCountdown);
  ENG_REGISTER(RacingManager);
  eng::SceneManager::Register(SceneNames::kRacing, RacingScene::Build);
  AddRaceScenarioCommands();
}

}  // namespace game
