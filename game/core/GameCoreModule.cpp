/*
 * Makes the core types known to reflection and hands the scene manager the boot scene's builder,
 * so it has to run before that scene is loaded by name.
 */
#include "game/core/GameCoreModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/core/BootScene.h"

namespace game {

void RegisterGameCore() {
  ENG_REGISTER(GameAudios);
  ENG_REGISTER(GameConstants);
  ENG_REGISTER(MoneyManager);
  ENG_REGISTER(MusicBase);
  ENG_REGISTER(PreloadingScene);
  ENG_REGISTER(SettingHandler);
  ENG_REGISTER(SoundBase);
  ENG_REGISTER(SpawnManagerData);
  eng::SceneManager::Register(BootScene::kName, &BootScene::Build);
}

}  // namespace game
