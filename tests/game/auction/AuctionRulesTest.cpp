// The auction's rules without a scene: bid arithmetic, turns, the last-call
// threshold, the winner pick, the shuffle, and the once-only steps of a sale.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/auction/BidRules.h"
#include "game/auction/CarSale.h"

namespace {

using game::BidRules;
using game::CarSale;

TEST(BidRules, TurnsGoRoundTheHall) {
  struct Case {
    int index, count, next;
  } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {4, 3, 0}, {-3, 3, 0}, {0, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(BidRules::NextTurn(c.index, c.count), c.next) << c.index << " of " << c.count;
}

TEST(BidRules, LastCallOnlyAboveTheMargin) {
  struct Case {
    int highest, start;
    bool calls;
  } cases[] = {{6050, 6000, false}, {6100, 6000, false}, {6101, 6000, true}, {6150, 6000, true},
               {6000, 6000, false}, {INT_MAX, INT_MAX - 50, false}, {INT_MAX, INT_MAX - 101, true}};
  for (const Case& c : cases)
    EXPECT_EQ(BidRules::CallsLastCall(c.highest, c.start), c.calls) << c.highest << " from " << c.start;
}

TEST(BidRules, BidsAndRaisesAddWithoutWrapping) {
  EXPECT_EQ(BidRules::NextBid(6000, 50), 6050);
  EXPECT_EQ(BidRules::NextBid(INT_MAX - 10, 50), INT_MAX);
  struct Case {
    int choice, raised;
  } cases[] = {{0, 6000}, {1, 7000}, {2, 8000}, {3, 5000}, {-1, 5000}};
  for (const Case& c : cases) EXPECT_EQ(BidRules::RaisedPrice(5000, c.choice), c.raised) << "button " << c.choice;
}

TEST(BidRules, WinnerIsTheFirstHoldingTheHighestBid) {
  EXPECT_EQ(BidRules::WinnerIndex({6050, 6150, 6150}, 6150), 1);
  EXPECT_EQ(BidRules::WinnerIndex({6050, 6100}, 6150), -1);
  EXPECT_EQ(BidRules::WinnerIndex({}, 0), -1);
}

TEST(BidRules, ShuffleSwapsFromTheLastIndexDown) {
  std::vector<int> asked;
  std::vector<char> v{'a', 'b', 'c', 'd'};
  BidRules::Shuffle(v, [&](int maxInclusive) {
    asked.push_back(maxInclusive);
    return 0;
  });
  EXPECT_EQ(asked, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(std::string(v.begin(), v.end()), "bcda");
  // Picks out of range are held inside it; picking i itself keeps the order.
  std::vector<char> w{'a', 'b', 'c'};
  BidRules::Shuffle(w, [](int maxInclusive) { return maxInclusive + 5; });
  EXPECT_EQ(std::string(w.begin(), w.end()), "abc");
  std::vector<char> one{'a'};
  BidRules::Shuffle(one, [](int) { return 0; });
  EXPECT_EQ(one.size(), 1u);
}

// A sale driven by a line of events, each with whether it may happen:
// O offer prices, C choose, R show the start button, S start bidding, B bid,
// X player's stop, E close an empty hall, L last call, V sell, P pay.
struct SaleCase {
  const char* name;
  const char* events;
  const char* allowed;  // '1' or '0' per event
  CarSale::Stage end;
};

bool Apply(CarSale& s, char e) {
  switch (e) {
    case 'O': return s.OfferPrices();
    case 'C': return s.ChoosePrice();
    case 'R': return s.ShowStart();
    case 'S': return s.StartBidding();
    case 'B': return s.Bid();
    case 'X': return s.Stop();
    case 'E': return s.CloseEmpty();
    case 'L': return s.CallLast();
    case 'V': return s.Sell();
    case 'P': return s.Pay();
  }
  return false;
}

TEST(CarSale, EachStepOnceAndInOrder) {
  using St = CarSale::Stage;
  const SaleCase cases[] = {
      {"last call", "OCRSBBLVP", "111111111", St::Paid},
      {"stop after the first bid", "OCRSBXVP", "11111111", St::Paid},
      {"stop during the crossing bid: no last call, one sale", "OCRSBXLVVP", "1111110101", St::Paid},
      {"stop twice", "OCRSBXX", "1111110", St::Bidding},
      {"stop before any bid", "OCRSX", "11110", St::Bidding},
      {"stop during the last call", "OCRSBLX", "1111110", St::LastCall},
      {"no bids after the stop", "OCRSBXB", "1111110", St::Bidding},
      {"starting price chosen once", "OCC", "110", St::Revealing},
      {"no choice before it is offered", "CO", "01", St::Choosing},
      {"bidding starts once", "OCRSS", "11110", St::Bidding},
      {"not sold while bidding is open", "OCRSBV", "111110", St::Bidding},
      {"paid once, only after the sale", "OCRSBPLVPP", "1111101110", St::Paid},
      {"an empty hall closes without a bid", "OCRSEVP", "1111111", St::Paid},
      {"a hall with bids is not empty", "OCRSBE", "111110", St::Bidding},
  };
  for (const SaleCase& c : cases) {
    CarSale s;
    const std::string events = c.events, allowed = c.allowed;
    ASSERT_EQ(events.size(), allowed.size()) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(Apply(s, events[i]), allowed[i] == '1') << c.name << ": event " << i << " '" << events[i] << "'";
    EXPECT_EQ(s.stage(), c.end) << c.name;
  }
}

TEST(CarSale, OwedBetweenSaleAndPayment) {
  CarSale s;
  for (char e : std::string("OCRSBL")) Apply(s, e);
  EXPECT_FALSE(s.owed());
  s.Sell();
  EXPECT_TRUE(s.owed());
  s.Pay();
  EXPECT_FALSE(s.owed());
}

}  // namespace
