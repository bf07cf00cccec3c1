#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

namespace game {

// The start-up splash's hooks: consent answered (OnAccept), then the load's
// progress (OnLoadingLevel, 0..1).
class SplashBase : public eng::Component {
 public:
  virtual void OnAccept() = 0;
  virtual void OnLoadingLevel(float value) = 0;
};

// The plain splash: shows its loading panel once consent is answered and
// fills its slider with the load's progress.
class SplashLoadingDummy : public SplashBase {
 public:
  eng::Ref<eng::SceneObject> LoadingPanel;
  eng::Ref<eng::Image> LoadingSlider;

  void OnAccept() override;
  void OnLoadingLevel(float value) override;
};

}  // namespace game
