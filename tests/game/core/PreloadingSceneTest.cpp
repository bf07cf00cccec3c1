#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/BootScene.h"
#include "game/core/PreloadingScene.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace coregame {
namespace {

using game::PreloadingScene;

// Background loads of the menu started so far: a switch to it, or (while no
// menu scene is registered) the engine's line for the unknown name.
int MenuLoadsStarted(int menuScenesLoaded) {
  int lines = 0;
  for (const std::string& l : eng::Debug::EngineLines())
    if (l.find("LoadSceneAsync") != std::string::npos && l.find("\"Main\"") != std::string::npos) ++lines;
  return lines + menuScenesLoaded;
}

TEST_F(GameCoreTest, BootBarFillsEverMoreSlowlyAndLoadsTheMenuOnce) {
  eng::Debug::ClearCaptured();
  int menuLoads = 0;
  auto sub = eng::SceneManager::sceneLoaded.Add([&](const std::string& name) { menuLoads += name == "Main"; });
  Load(game::BootScene::kName);
  PreloadingScene* boot = eng::SceneObject::FindObjectOfType<PreloadingScene>();
  ASSERT_NE(boot, nullptr);
  eng::Image* bar = boot->loadingBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(boot->loading->activeSelf());

  // Each update: fill + (1 - fill) * waitTime * dt, ever smaller steps.
  int updates = 0;
  while (boot->loadScene && updates < 600) {
    const float before = bar->fillAmount;
    Frames(1);
    ++updates;
    if (boot->loadScene) {
      EXPECT_NEAR(bar->fillAmount, before + (1.f - before) * game::BootScene::kBarSpeed * kFrame, 1e-5f);
    }
  }
  // (1 - 1/30)^n falls under 0.01 at the 136th update.
  EXPECT_EQ(updates, 136);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);

  Frames(120);  // the bar keeps being updated; no second load
  eng::SceneManager::sceneLoaded.Remove(sub);
  EXPECT_EQ(MenuLoadsStarted(menuLoads), 1);
  if (eng::SceneManager::ActiveSceneName() == game::BootScene::kName) {
    EXPECT_TRUE(boot->loading->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
  }
}

}  // namespace
}  // namespace coregame
