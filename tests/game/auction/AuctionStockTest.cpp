// The player's own cars in the hall's line, and their leaving the stored stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "game/auction/AuctionStock.h"
#include "game/core/PlayerPrefsHandler.h"

namespace {

using game::AuctionData;
using game::AuctionStock;
using game::CarsInHand;

// The house prices are fixed at 4000 and 5000, so any other price seen in a line must have come
// from one of the player's cars.
AuctionData::CarEntry House(const std::string& name, int paint) {
  AuctionData::CarEntry e;
  e.object = name;
  e.paint = paint;
  e.purchasingPrice = 4000;
  e.price = 5000;
  return e;
}

// The star marks an entry whose playersOwn is set, so a single list comparison checks both the
// order and whose car each one is.
std::vector<std::string> Names(const std::vector<AuctionData::CarEntry>& line) {
  std::vector<std::string> out;
  for (const auto& e : line) out.push_back(e.object + (e.playersOwn ? "*" : ""));
  return out;
}

// A name appears once in the line and the player's car wins it: their Beta pushes out the house's
// Beta, and two Pico Urbans give one entry. With four bays, one own car leaves room for three
// house cars, so Delta drops off.
TEST(AuctionStock, ThePlayersCarsComeFirstThenTheHousesUpToTheBays) {
  const std::vector<AuctionData::CarEntry> house{House("Alpha", 1), House("Beta", 2), House("Gamma", 3), House("Delta", 4)};
  struct Case {
    const char* what;
    std::vector<CarsInHand::Car> own;
    std::vector<std::string> line;
  } cases[] = {
      {"no cars of theirs", {}, {"Alpha", "Beta", "Gamma", "Delta"}},
      {"one car", {{"Corvana C200", 2400}}, {"Corvana C200*", "Alpha", "Beta", "Gamma"}},
      {"a name the house also sells", {{"Beta", 2400}}, {"Beta*", "Alpha", "Gamma", "Delta"}},
      {"two of one name", {{"Pico Urban", 2000}, {"Pico Urban", 1900}}, {"Pico Urban*", "Alpha", "Beta", "Gamma"}},
      {"more than the bays", {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}}, {"A*", "B*", "C*", "D*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(AuctionStock::Line(house, c.own, 4)), c.line);
  }
  // Both prices are what the player paid; the paint is the bay's; the style the sellers' data gives.
  const auto line = AuctionStock::Line(house, {{"Ridgeback Summit", 8700}}, 4);
  // The house's 5000 must not show through here.
  EXPECT_EQ(line[0].purchasingPrice, 8700);
  EXPECT_EQ(line[0].price, 8700);
  // Paint 1 is Alpha's, the house car that would have stood first.
  EXPECT_EQ(line[0].paint, 1);
  EXPECT_EQ(line[0].style, game::CarStyle::Suv);
}

TEST(AuctionStock, TheListedCarStaysAndASoldCarLeavesOnce) {
  eng::PersistentStore& store = eng::PersistentStore::Instance();
  // The store is shared by the whole process, so records left by another test would change what
  // Bringable returns.
  store.DeleteAll();
  const std::vector<CarsInHand::Car> held{{"Corvana C200", 2400}, {"Minetta Spark 3", 3300}};
  store.SetString(CarsInHand::kKey, CarsInHand::Encode(held));
  EXPECT_EQ(AuctionStock::Bringable(), held);
  store.SetInt(game::PlayerPrefsHandler::Car_Sell, 1);  // the oldest is on the dealership's listing
  EXPECT_EQ(AuctionStock::Bringable(), std::vector<CarsInHand::Car>{held[1]});

  // Name and price must both match, which tells apart two cars of one name.
  EXPECT_FALSE(AuctionStock::Remove({"Minetta Spark 3", 3000}));  // not that price: nothing goes
  EXPECT_TRUE(AuctionStock::Remove(held[1]));
  // The record went with the first removal, so a repeat finds no match and the stock stays as it
  // is.
  EXPECT_FALSE(AuctionStock::Remove(held[1]));
  EXPECT_EQ(CarsInHand::Decode(store.GetString(CarsInHand::kKey, "")), std::vector<CarsInHand::Car>{held[0]});
  // The listing is cleared first, so the oldest car is removed here as an unlisted one.
  store.SetInt(game::PlayerPrefsHandler::Car_Sell, 0);
  EXPECT_TRUE(AuctionStock::Remove(held[0]));
  EXPECT_FALSE(store.HasKey(CarsInHand::kKey));  // the last car gone: no record left
  EXPECT_TRUE(AuctionStock::Bringable().empty());
}

}  // namespace
