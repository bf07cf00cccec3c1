/*
 * Makes the menu's components known to reflection, ties the main scene's name to its build
 * function and adds the scenario command, in one call.
 */
#include "game/menu/MenuModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/menu/MainMenuScene.h"

namespace game {

void RegisterMenu() {
  ENG_REGISTER(ComingSoon);
  ENG_REGISTER(Main);
  ENG_REGISTER(MenuPreview);
  ENG_REGISTER(ScrollToFocus);
  ENG_REGISTER(Turntable);
  ENG_REGISTER(UnlockSparkle);
  eng::SceneManager::Register(MainMenuScene::kName, &MainMenuScene::Build);
  AddMenuScenarioCommands();
}

}  // namespace game
