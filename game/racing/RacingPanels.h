#pragma once

namespace eng {
class SceneObject;
}

namespace game {

class PositionManager;
class RacingManager;

// The racing scene's screens, bound to the controller's operations: the
// race's head-up row on the driving overlay (place, cash, pause), the
// countdown, the pause panel, the complete panel with its double-reward
// button, the free-cash offer, the loading screen and the black fade.
class RacingPanels {
 public:
  // The screens on a canvas of their own, set on `m`'s fields.
  static eng::SceneObject* Build(RacingManager& m);
  // The head-up row on the driving overlay `overlay`.
  static void Hud(RacingManager& m, PositionManager& places, eng::SceneObject* overlay);
  // A "Skip" button over the opening cut scene `cutscene` (a child of its canvas).
  static void SkipButton(eng::SceneObject* cutscene);
};

}  // namespace game
