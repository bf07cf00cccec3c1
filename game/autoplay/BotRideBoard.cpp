/*
 * Picks the button to tap next on the ride offers board and tallies the choice; it presses nothing
 * itself, so the tap is left to the caller.
 */
#include "game/autoplay/BotRideBoard.h"

#include <vector>

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotControls.h"
#include "game/rides/RideExtras.h"

namespace game {

std::string BotRideBoard::Choice(AutoplayBot& bot, BotControls& c) {
  if (c.ShownButton("RideTutorialPanel/AcceptHintBtn")) {
    bot.tally().Add("ride hints taken");
    return "RideTutorialPanel/AcceptHintBtn";
  }
  std::vector<std::string> offers;
  for (int i = 0; i < RideExtras::kCards; ++i) {
    const std::string accept = "AcceptRide" + std::to_string(i);
    if (c.ShownButton(accept)) offers.push_back(accept);
  }
  if (offers.size() < 2) return {};  // the first cards are still coming
  if (bot.Chance(0.1)) {
    bot.tally().Add("ride boards closed");
    return "RideOffersBoard/CloseRideBoard";
  }
  bot.tally().Add("ride offers taken");
  // The upper bound is the last index: with three offers the draw runs from 0 to 2.
  return offers[static_cast<std::size_t>(bot.Between(0, static_cast<int>(offers.size()) - 1))];
}

}  // namespace game
