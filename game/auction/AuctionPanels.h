#pragma once
#include <vector>

namespace eng {
class CutScene;
class SceneObject;
}  // namespace eng

namespace game {

class AuctionManager;
class Bidder;

// The auction's screens, laid out with the engine UI and handed to the
// controller's fields: the manager's speech panel (sized for the longest
// announcement), the information board, the starting-price buttons, start
// and stop bidding, cash and pause, the pause, complete and loading panels,
// the black cut, a skip button over each cut scene, and each bidder's bid
// label over its head. Every control calls the controller's operation by name.
class AuctionPanels {
 public:
  // Builds the screens under new canvases and fills `m`'s interface fields
  // and each bidder's label fields. Returns the main canvas.
  static eng::SceneObject* Build(AuctionManager& m, const std::vector<Bidder*>& bidders,
                                 const std::vector<eng::CutScene*>& cutScenes);
};

}  // namespace game
