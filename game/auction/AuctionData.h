#pragma once
#include <string>
#include <vector>

#include "game/world/kit/CarStyle.h"

namespace game {

// The auction hall's people, cars and room, from data/auction.json, built
// into the game (the scene reads the built-in copy, never a file at run time).
class AuctionData {
 public:
  struct BidderEntry {
    std::string object;  // the scene object's name: the information board shows it
    std::string name;    // what the manager calls the bidder
    int increment = 0;   // cash added to the running price by each of this bidder's bids
    int row = 0, seat = 0;
  };
  struct CarEntry {
    std::string object;  // the scene object's name: announced in upper case
    CarStyle style = CarStyle::Sedan;
    int paint = 0;            // index into the kit's paints
    int purchasingPrice = 0;  // what the player paid
    int price = 0;            // the price announced
    bool playersOwn = false;  // one of the player's cars in hand (AuctionStock), not the house's
  };
  // The room, in metres, in the hall's frame: origin on the floor at its
  // centre, the stage and the shutters towards -Z, the seats facing them.
  struct Hall {
    float width = 30.f, depth = 30.f, height = 9.f;
    int rows = 4, seatsPerRow = 9;
    float seatSpacing = 1.1f, rowSpacing = 1.7f, rowRise = 0.35f, firstRowZ = 1.5f;
    float stageZ = -6.5f, stageDepth = 7.f, stageHeight = 0.8f;
    float shutterSpacing = 6.5f, shutterWidth = 5.f, shutterHeight = 3.6f, shutterZ = -10.f;
    int crowdSeed = 20;
  };

  std::vector<BidderEntry> bidders;
  std::vector<CarEntry> cars;
  Hall hall;

  // Reads the data. An entry that does not fit (no name, an increment or a
  // price not above 0 or beyond a million, a seat outside the rows, an
  // unknown style) is skipped with one engine log line; hall numbers that
  // are missing or out of range keep their defaults.
  static AuctionData Parse(const std::string& text);
  static std::string EmbeddedJson();
  // The built-in data (read once).
  static const AuctionData& Default();
};

}  // namespace game
