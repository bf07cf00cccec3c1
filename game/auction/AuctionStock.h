#pragma once
#include <string>
#include <vector>

#include "game/auction/AuctionData.h"
#include "game/world/CarsInHand.h"

namespace game {

// The player's own cars in the auction house. The cars bought at the
// dealership and not yet sold live in the stored CarsInHand record; the
// oldest of them is the one the dealership's listing describes, so while a
// listing stands it stays at the dealership for its buyer. The others can be
// brought to the hall: they take the first bays, before the house's own
// consignment (data/auction.json), announced at the price the player paid.
// A car of the player's that is sold and paid here leaves the record once,
// together with its winning bid reaching the player's cash.
struct AuctionStock {
  // The cars the player can bring today, oldest first: the stored cars in
  // hand, less the listed one.
  static std::vector<CarsInHand::Car> Bringable();

  // The hall's line of cars: the player's `own` cars first, then the house
  // cars whose names differ from theirs (two cars of one name would share a
  // scene path), `bays` in all at most. A car of the player's takes the body
  // style the sellers' data gives its name (a sedan when it names none), the
  // paint of the house car whose bay it takes, and both prices from what the
  // player paid.
  static std::vector<AuctionData::CarEntry> Line(const std::vector<AuctionData::CarEntry>& house,
                                                 const std::vector<CarsInHand::Car>& own, std::size_t bays);

  // Takes `car` (the first entry of its name and price) out of the stored
  // record. False, and the record as it was, when no such entry is there.
  static bool Remove(const CarsInHand::Car& car);
};

}  // namespace game
