#include "game/core/PreloadingScene.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

ENG_REFLECTION(PreloadingScene) {
  t.Field("loading", &PreloadingScene::loading)
      .Field("waitTime", &PreloadingScene::waitTime)
      .Field("loadingBar", &PreloadingScene::loadingBar)
      .Field("loadAsync", &PreloadingScene::loadAsync)
      .Field("loadScene", &PreloadingScene::loadScene);
}

void PreloadingScene::OnEnable() {
  loadAsync = false;
  loadScene = true;
}

void PreloadingScene::Update() {
  if (loadAsync || !loadingBar) return;
  // The bar approaches full ever more slowly; it keeps being updated once full.
  float fill = loadingBar->fillAmount;
  fill += (1.f - fill) * std::clamp(waitTime * eng::Time::deltaTime, 0.f, 1.f);
  loadingBar->fillAmount = fill;
  if (fill >= kStartLoadAt && loadScene) {
    loadingBar->fillAmount = 1.f;
    StartRoutine(LoadMenu());
  }
}

eng::Routine PreloadingScene::LoadMenu() {
  loadScene = false;
  auto operation = eng::SceneManager::LoadSceneAsync(kMenuScene);
  if (loading) loading->SetActive(true);
  // The engine switches to the menu when the load completes. An unknown scene
  // name was logged by the engine; the boot screen then simply stays.
  while (operation && !operation->isDone()) co_await eng::NextFrame();
}

}  // namespace game
