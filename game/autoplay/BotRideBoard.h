#pragma once
#include <string>

namespace game {

class AutoplayBot;
class BotControls;

// The bot at a ride offers board: it takes the hint's offer when the hint is
// up, now and then closes the board (the ride the controller would start),
// and otherwise accepts one of the offers it can reach.
class BotRideBoard {
 public:
  static constexpr const char* kBoard = "RideOffersBoard";

  // The control to tap now; empty when nothing can be tapped yet (the cards still coming).
  static std::string Choice(AutoplayBot& bot, BotControls& controls);
};

}  // namespace game
