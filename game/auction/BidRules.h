#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// The arithmetic of the auction hall's bidding, free of any scene: a bid is
// the running price plus the bidder's own fixed increment; turns go round the
// hall in the order of the bidders' list; once the highest bid stands more
// than 100 above the starting price the player chose, the manager makes a
// last call; the winner is the first bidder, in list order, holding the
// highest bid. Amounts are whole cash.
class BidRules {
 public:
  static constexpr int kLastCallMargin = 100;
  // What the three starting-price buttons add to a car's price: flat amounts.
  static constexpr int kStartingRaises[3] = {1000, 2000, 3000};

  // Random pick in [0, maxInclusive] (the hall hands in the engine's Random).
  using Pick = std::function<int(int maxInclusive)>;

  // `runningPrice` + `increment`; held at the largest int rather than wrapping.
  static int NextBid(int runningPrice, int increment);
  // The turn after `index` among `bidderCount` bidders: one on, back to 0 past the end.
  static int NextTurn(int index, int bidderCount);
  // The highest bid has risen more than the margin above the starting price.
  static bool CallsLastCall(int highestBid, int startingPrice);
  // Index of the first of `bids` equal to `highestBid`; -1 when none is.
  static int WinnerIndex(const std::vector<int>& bids, int highestBid);
  // The raise of starting-price button `choice` (0, 1, 2); 0 for any other.
  static int StartingRaise(int choice);
  // The car's price raised by button `choice`, held at the largest int.
  static int RaisedPrice(int price, int choice) { return NextBid(price, StartingRaise(choice)); }

  // Shuffles in place: for i from the last index down to 1, swap entry i with
  // entry pick(i). A pick outside [0, i] is clamped into it.
  template <class T>
  static void Shuffle(std::vector<T>& items, const Pick& pick) {
    for (std::size_t i = items.size(); i-- > 1;) {
      int j = pick ? pick(static_cast<int>(i)) : static_cast<int>(i);
      if (j < 0) j = 0;
      if (j > static_cast<int>(i)) j = static_cast<int>(i);
      std::swap(items[i], items[static_cast<std::size_t>(j)]);
    }
  }
};

}  // namespace game
