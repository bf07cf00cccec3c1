#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/autoplay/InvariantChecker.h"

namespace game {

class AutoplayBot;
class AuctionManager;

// The autoplay bot in the auction house: it watches or skips the opening,
// picks a starting price for each car, starts the bidding, sometimes stops
// it early (or pauses in the middle), and at the end sometimes doubles the
// reward before going home or round again. Only a player's taps.
class BotAuction {
 public:
  static constexpr double kGoalSeconds = 420.0;

  static eng::Routine Play(AutoplayBot& bot);
};

// The auction's payments as the bot checks them every frame: each car sold
// to a bidder is paid its winning bid exactly once, none is paid without a
// sale, and the complete panel pays its bonus and level reward once (and the
// level reward once more only when doubled). A car of the player's own stock
// leaves the stored cars in hand exactly when it is paid for, and no other
// car ever leaves it while in the hall.
class AuctionPayments {
 public:
  std::optional<InvariantChecker::Violation> Check(int frame, const std::string& scene);

 private:
  const AuctionManager* hall_ = nullptr;
  int stage_ = 0;
  int carIndex_ = 0;
  int paidOut_ = 0;
  int owed_ = 0;      // the winning bid of the car sold, until it is paid
  int carsPaid_ = 0;  // this visit
  bool completed_ = false;
  int stock_ = 0;  // the player's stored cars in hand
};

}  // namespace game
