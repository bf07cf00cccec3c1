#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/auction/AuctionData.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace game {

class Bidder;

// The people of the auction hall, all the kit's person models posed through
// their animators' parameters: the manager standing behind the lectern, the
// named bidders in their seats with a paddle in hand, and the seated crowd
// round them.
class AuctionCrowd {
 public:
  // The manager, facing the seats; its Animator has the bool "IsClapping"
  // (the state "Clapping" applauds while it holds).
  static eng::SceneObject* Manager(eng::SceneObject* parent, const AuctionData::Hall& h);
  // A bidder from the data, named by its object name, seated ("IsSitting"),
  // with "IsBidding" (stands with the paddle raised) and "HasWon" (stands
  // and cheers), the paddle shown while bidding, and the cheer.
  static Bidder* SeatBidder(eng::SceneObject* parent, const AuctionData::Hall& h, const AuctionData::BidderEntry& entry,
                            std::uint32_t look);
  // Seated people on about three seats in four not in `taken` (x row, y seat),
  // the same ones for the same seed; their animators, which play
  // "Sitting Clap" and then sit on.
  static std::vector<eng::Animator*> Crowd(eng::SceneObject* parent, const AuctionData::Hall& h,
                                           const std::vector<glm::ivec2>& taken, int seed);
};

}  // namespace game
