#pragma once
#include <string>

#include "game/core/SceneNames.h"

namespace eng {
class Scene;
}

namespace game {

// The scene the game starts in ("Boot"): it brings the components that live
// for the whole run (cash, settings, the ad service) and shows the boot bar
// while PreloadingScene loads the menu.
class BootScene {
 public:
  static inline const std::string kName = SceneNames::kBoot;
  static constexpr float kBarSpeed = 2.f;  // PreloadingScene.waitTime

  static void Build(eng::Scene& scene);
};

}  // namespace game
