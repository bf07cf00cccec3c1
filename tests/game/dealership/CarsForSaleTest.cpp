// The sellers' cars read from data: the built-in list, and a small list with
// one entry of each way an entry can be wrong.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/world/CarsForSale.h"

namespace {

using game::CarsForSale;

// Pins the first car exactly, and the rest by a minimum count and a price span that must reach
// from 2500 or less to 8500 or more. Cars can be added freely as long as these hold.
TEST(CarsForSaleTest, TheBuiltInListReadsWholeAndStartsWithTheFirstSellersCar) {
  eng::Debug::ClearCaptured();
  const auto cars = CarsForSale::Parse(CarsForSale::EmbeddedJson());
  EXPECT_TRUE(eng::Debug::EngineLines().empty());  // no entry skipped
  ASSERT_GE(cars.size(), 6u);
  const CarsForSale::Car& first = cars.front();
  EXPECT_EQ(first.style, game::CarStyle::Sedan);
  EXPECT_EQ(first.brand + "/" + first.model + "/" + first.year + "/" + first.km, "Corvana/C200/2014/86000");
  EXPECT_FLOAT_EQ(first.price, 2400.f);
  float lo = first.price, hi = first.price;
  for (const auto& c : cars) lo = std::min(lo, c.price), hi = std::max(hi, c.price);
  EXPECT_LE(lo, 2500.f);
  EXPECT_GE(hi, 8500.f);
}

TEST(CarsForSaleTest, AnEntryThatDoesNotFitIsSkippedWithOneLine) {
  // Two of the ten entries are good, the first and the last, so skipping must not stop the
  // reading. The other eight each break one rule: not an object, unknown style, empty brand, a
  // number where text is due, text where a number is due, and prices that are zero, negative or
  // past the float range.
  const std::string fixture = R"({"cars": [
    {"style": "Suv", "brand": "Ridgeback", "model": "Trail X", "year": "2012", "km": "132000", "price": 3200},
    "a car",
    {"style": "Tractor", "brand": "Farmco", "model": "T1", "year": "1990", "km": "9000", "price": 900},
    {"style": "Sedan", "brand": "", "model": "C1", "year": "2001", "km": "1", "price": 900},
    {"style": "Sedan", "brand": "Corvana", "model": "C1", "year": 2001, "km": "1", "price": 900},
    {"style": "Sedan", "brand": "Corvana", "model": "C1", "year": "2001", "km": "1", "price": "900"},
    {"style": "Sedan", "brand": "Corvana", "model": "C1", "year": "2001", "km": "1", "price": 0},
    {"style": "Sedan", "brand": "Corvana", "model": "C1", "year": "2001", "km": "1", "price": -5},
    {"style": "Sedan", "brand": "Corvana", "model": "C1", "year": "2001", "km": "1", "price": 1e40},
    {"style": "SportsCar", "brand": "Velora", "model": "GT 8", "year": "2016", "km": "52000", "price": 5600.5}
  ]})";
  eng::Debug::ClearCaptured();
  const auto cars = CarsForSale::Parse(fixture);
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0].model, "Trail X");
  EXPECT_EQ(cars[1].style, game::CarStyle::SportsCar);
  EXPECT_FLOAT_EQ(cars[1].price, 5600.5f);
  EXPECT_EQ(eng::Debug::EngineLines().size(), 8u);
  EXPECT_TRUE(eng::Debug::EngineLogContains("entry 2 skipped"));
}

TEST(CarsForSaleTest, TextThatIsNoListGivesNoCarsAndOneLine) {
  for (const char* text : {"", "{\"cars\": [", "[1, 2]", "{\"cars\": {}}", "{\"vans\": []}"}) {
    // The captured lines must be cleared for each text, or the count would add up over the loop
    // instead of showing one line per bad list.
    eng::Debug::ClearCaptured();
    EXPECT_TRUE(CarsForSale::Parse(text).empty()) << text;
    EXPECT_EQ(eng::Debug::EngineLines().size(), 1u) << text;
  }
}

}  // namespace
