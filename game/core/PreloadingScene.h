#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

namespace game {

// The boot scene's controller: fills the boot bar ever more slowly and, once
// it is nearly full, starts the one background load of the menu scene.
class PreloadingScene : public eng::Component {
 public:
  static inline const std::string kMenuScene = "Main";
  static constexpr float kStartLoadAt = 0.99f;

  eng::Ref<eng::SceneObject> loading;  // shown when the background load starts
  float waitTime = 0.f;                // speed of the boot bar, per second
  eng::Ref<eng::Image> loadingBar;     // the boot bar (fill 0..1)
  bool loadAsync = false;              // cleared when enabled; never set
  bool loadScene = true;               // true until the background load has started

  void OnEnable() override;
  void Update() override;

 private:
  eng::Routine LoadMenu();
};

}  // namespace game
