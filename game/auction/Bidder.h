#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// One seated bidder of the auction hall. Its object also carries an Animator
// with the bools "IsBidding", "IsSitting" and "HasWon" (the person model
// stands with a raised paddle to bid, stands and cheers to win) and an
// AudioSource with the cheer played when it wins. The hall's controller
// runs the turns; the bidder only shows its own bid.
class Bidder : public eng::Component {
 public:
  std::string bidderName;    // what the manager calls this bidder (announced in upper case)
  int myCurrentBid = 0;      // cash: the last bid this bidder placed, kept from car to car
  int currentBid = 0;        // cash: the hall's highest bid, copied into every bidder after each bid
  int bidIncrement = 0;      // cash added to the running price by each of this bidder's bids
  eng::Ref<eng::SceneObject> biddingFlag;    // the raised paddle, shown while this bid is on display
  eng::Ref<eng::SceneObject> bidAmountText;  // holds bidAmount, shown while this bid is on display
  eng::Ref<eng::Text> bidAmount;             // the amount over the bidder's head

  // Stores `newBid` as this bidder's bid and shows it as a plain number.
  void PlaceBid(int newBid);
};

}  // namespace game
