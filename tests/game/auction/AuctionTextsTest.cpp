// The manager's words and the hall's data as the game ships them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "game/auction/AuctionAnnouncements.h"
#include "game/auction/AuctionData.h"

namespace {

using A = game::AuctionAnnouncements;

// The expected strings pin every space and tag, including the double spaces and the full stop that
// sits inside the orange colour in most lines but outside it in none of the bids. The first
// argument of StartingBid picks the sentence: 0 opens the auction, 1 announces a next car.
TEST(AuctionAnnouncements, WordForWord) {
  struct Case {
    std::string said, expected;
  } cases[] = {
      {A::PurchasingPrice("Velora GT 8", 8300),
       "The purchasing price of <color=yellow><b> VELORA GT 8 </b></color> is <color=orange><b> 8300$</b>. </color>"},
      {A::StartingBid(0, "Coupe", 6000),
       "Manager:  We will start today's auction with <color=yellow><b> COUPE </b></color> with a starting bid of "
       "<color=orange><b> 6000$</b>.</color>"},
      {A::StartingBid(1, "Coupe", 7000),
       "Manager:  Our next car is <color=yellow><b> COUPE </b></color>  with a price tag of <color=orange><b> "
       "7000$</b>.</color>"},
      {A::BidPlaced("Rosa", 6050),
       "Manager: <color=yellow><b> ROSA </b></color> has placed a bid of <color=orange><b> 6050$</b>.</color>"},
      {A::LastCall("Coupe", 6150, "Mei"),
       "Manager:  The current highest bid for <color=yellow><b> COUPE </b></color> is now <color=orange><b> "
       "6150$</b>. </color> Do you have what it takes to reclaim the lead from <color=yellow><b> MEI </b></color> ?"},
      {A::Countdown(2), "Manager:  You have <color=red><b> 2 </b></color> second to place a higher bid..."},
      {A::BiddingClosed(), "Manager:  Bidding for this car has ended. Announcing Winner..."},
      {A::Winner("Henrik", "Coupe", 6150),
       "Manager:  Congratulations to  <color=yellow><b> HENRIK </b></color> for winning the <color=yellow><b> COUPE "
       "</b></color> with a bid of <color=orange><b> 6150$</b>.</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.said, c.expected);
  // Only the ASCII letters change case. The é takes two bytes in UTF-8 and must come through
  // whole, as must the digit and the hyphen.
  EXPECT_EQ(A::DisplayName("gt-8 é"), "GT-8 é");
  // Of the lines that can be made from these values the last call is the one returned. Note the
  // argument order: Longest takes the bidder before the price, LastCall the price before the
  // bidder.
  EXPECT_EQ(A::Longest("Coupe", "Mei", 6150), A::LastCall("Coupe", 6150, "Mei"));
}

TEST(AuctionData, ShipsFiveNamedBiddersAndFourCars) {
  const game::AuctionData& d = game::AuctionData::Default();
  ASSERT_GE(d.bidders.size(), 5u);
  ASSERT_EQ(d.cars.size(), 4u);
  // One set of object names serves bidders and cars alike, so a car may not share its name with a
  // bidder either. An insert whose second is false means a duplicate.
  std::set<std::string> objects, seats;
  for (const auto& b : d.bidders) {
    EXPECT_NE(b.object, b.name);  // the board and the manager name a bidder differently
    EXPECT_TRUE(objects.insert(b.object).second) << b.object;
    // The slash keeps row and seat apart: without it, row 1 seat 12 and row 11 seat 2 would both
    // read 112.
    EXPECT_TRUE(seats.insert(std::to_string(b.row) + "/" + std::to_string(b.seat)).second) << b.object;
  }
  for (const auto& c : d.cars) {
    EXPECT_TRUE(objects.insert(c.object).second) << c.object;
    EXPECT_GT(c.price, 0);
  }
}

TEST(AuctionData, SkipsEntriesThatDoNotFit) {
  eng::Debug::SetEcho(false);
  // Ann sits at the last valid place, row 1 of 0 to 1 and seat 2 of 0 to 2. The others each break
  // one rule: an increment of 0, row 2 in a hall of two rows, an empty object name, and a string
  // where an object belongs. Among the cars, Hover has an unknown style and Free a negative price.
  const game::AuctionData d = game::AuctionData::Parse(R"({
    "hall": {"rows": 2, "seatsPerRow": 3, "width": -4},
    "bidders": [
      {"object": "P1", "name": "Ann", "increment": 50, "row": 1, "seat": 2},
      {"object": "P2", "name": "Bo", "increment": 0, "row": 0, "seat": 0},
      {"object": "P3", "name": "Cy", "increment": 50, "row": 2, "seat": 0},
      {"object": "", "name": "Di", "increment": 50, "row": 0, "seat": 0},
      "nobody"],
    "cars": [
      {"object": "Van", "style": "Bus", "purchasingPrice": 100, "price": 200},
      {"object": "Hover", "style": "Hovercraft", "purchasingPrice": 100, "price": 200},
      {"object": "Free", "style": "Sedan", "purchasingPrice": 100, "price": -5}]})");
  ASSERT_EQ(d.bidders.size(), 1u);
  EXPECT_EQ(d.bidders[0].name, "Ann");
  ASSERT_EQ(d.cars.size(), 1u);
  EXPECT_EQ(d.cars[0].object, "Van");
  // A bad width costs only that field; the valid row count beside it is kept.
  EXPECT_EQ(d.hall.rows, 2);
  EXPECT_FLOAT_EQ(d.hall.width, 30.f);  // out of range: the default
  // Text that cannot be parsed gives an empty car list, not the shipped cars.
  EXPECT_TRUE(game::AuctionData::Parse("not json").cars.empty());
}

}  // namespace
