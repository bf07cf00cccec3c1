#pragma once

namespace eng {
class SceneObject;
}

namespace game {

class SalePurchaseManager;

// The dealership's screens, laid out with the engine UI and handed to the
// controller's fields: the on-foot and driving cash, the computer's pages
// (main, web, listing editor with its presets and record cards, the skills
// page's frame), the page and scene loading screens, the black fade, the
// pause, modes, challenge, challenge-complete and too-little-cash panels.
// Every control calls the controller's operation by name.
class DealershipPanels {
 public:
  // Builds the screens under a new canvas and fills `m`'s interface fields.
  // Returns the canvas.
  static eng::SceneObject* Build(SalePurchaseManager& m);
  // Binds the modes panel's round-town buttons: "StuntBtn" to the stunt
  // manager's StartStunt, "NeighboursBtn" to the character's PositionToNeighbours.
  static void BindModesPanel(SalePurchaseManager& m, eng::SceneObject* stuntModeManager, eng::SceneObject* player);
};

}  // namespace game
