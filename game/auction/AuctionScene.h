#pragma once
#include <string>

namespace eng {
class Scene;
}

namespace game {

// The scene "Auction": the auction house's hall with its stage, lectern and
// manager, the seated crowd and the named bidders, four cars behind their
// shutters, the hall, close-up and shutter cameras, the opening and closing
// cut scenes, and the screens, wired to AuctionManager. Entered from the
// dealership's modes panel; left to itself (restart) and "Main".
class AuctionScene {
 public:
  static void Build(eng::Scene& scene);
};

}  // namespace game
