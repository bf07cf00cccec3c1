/*
 * Pure functions on ints that clamp or fall back to a fixed answer for out-of-range input.
 */
#include "game/auction/BidRules.h"

#include <limits>

namespace game {

int BidRules::NextBid(int runningPrice, int increment) {
  // Summed in 64 bits, so the range tests see the true sum.
  const long long sum = static_cast<long long>(runningPrice) + increment;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

int BidRules::NextTurn(int index, int bidderCount) {
  const int next = index + 1;
  // With 4 bidders, index 3 gives next = 4, hence 0.
  return next < bidderCount && next >= 0 ? next : 0;
}

bool BidRules::CallsLastCall(int highestBid, int startingPrice) {
  // From a starting price of 1000, 1100 makes no call and 1101 does.
  return static_cast<long long>(highestBid) > static_cast<long long>(startingPrice) + kLastCallMargin;
}

int BidRules::WinnerIndex(const std::vector<int>& bids, int highestBid) {
  for (std::size_t i = 0; i < bids.size(); ++i)
    if (bids[i] == highestBid) return static_cast<int>(i);
  return -1;
}

int BidRules::StartingRaise(int choice) {
  return choice >= 0 && choice < 3 ? kStartingRaises[choice] : 0;
}

}  // namespace game
