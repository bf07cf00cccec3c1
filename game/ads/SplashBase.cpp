/*
 * Shows the splash's panel and fills its slider, skipping whichever reference the scene left
 * unset.
 */
#include "game/ads/SplashBase.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

ENG_REFLECTION(SplashLoadingDummy) {
  t.Field("LoadingPanel", &SplashLoadingDummy::LoadingPanel)
      .Field("LoadingSlider", &SplashLoadingDummy::LoadingSlider)
      .Op("OnAccept", &SplashLoadingDummy::OnAccept)
      .Op("OnLoadingLevel", &SplashLoadingDummy::OnLoadingLevel);
}

void SplashLoadingDummy::OnAccept() {
  if (LoadingPanel) LoadingPanel->SetActive(true);
}

void SplashLoadingDummy::OnLoadingLevel(float value) {
  // Progress outside the range is pinned to its ends: 1.2 fills the bar to 1 and -0.1 empties it
  // to 0.
  if (LoadingSlider) LoadingSlider->fillAmount = std::clamp(value, 0.f, 1.f);
}

}  // namespace game
