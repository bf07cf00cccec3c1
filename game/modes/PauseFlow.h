#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// Pausing, resuming and leaving a mode scene. The time scale and the game
// audio's pause are global: pausing sets the time scale to 0 and, when the
// scene's `music` flag is on, pauses all game audio; resuming and leaving
// undo both. The controller clicks (at its own volume) before calling these.
class PauseFlow {
 public:
  static inline const std::string kPausePlacement = "_Pause";

  // Shows `panel`, pauses audio when `music`, stops time and asks for the
  // interstitial `placement`.
  static void Pause(const eng::Ref<eng::SceneObject>& panel, bool music, const std::string& placement = kPausePlacement);
  // Hides `panel`, unpauses audio when `music`, time runs again.
  static void Resume(const eng::Ref<eng::SceneObject>& panel, bool music);
  // Before a scene is left (home, restart, a mode): releases unused assets,
  // unpauses audio when `music`, time runs again.
  static void Leave(bool music);
};

}  // namespace game
