/*
 * Registers the bidder's fields and makes PlaceBid callable by name.
 */
#include "game/auction/Bidder.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

ENG_REFLECTION(Bidder) {
  t.Field("bidderName", &Bidder::bidderName)
      .Field("myCurrentBid", &Bidder::myCurrentBid)
      .Field("currentBid", &Bidder::currentBid)
      .Field("bidIncrement", &Bidder::bidIncrement)
      .Field("biddingFlag", &Bidder::biddingFlag)
      .Field("bidAmountText", &Bidder::bidAmountText)
      .Field("bidAmount", &Bidder::bidAmount)
      .Op("PlaceBid", &Bidder::PlaceBid);
}

void Bidder::PlaceBid(int newBid) {
  myCurrentBid = newBid;
  // The bid is stored even with no text set; currentBid stays untouched, so the caller must update
  // it separately.
  if (bidAmount) bidAmount->text = std::to_string(newBid);
}

}  // namespace game
