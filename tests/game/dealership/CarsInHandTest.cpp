// The stored record of the cars in hand reads back what was written, and a
// damaged record loses only its damaged lines.
#include <gtest/gtest.h>

#include "game/world/CarsInHand.h"

namespace {

using game::CarsInHand;

TEST(CarsInHandTest, RecordReadsBackInOrder) {
  const std::vector<CarsInHand::Car> cars = {{"Corvana C200", 2400}, {"Minetta Spark 3", 0}, {"Corvana C200", 1999}};
  EXPECT_EQ(CarsInHand::Decode(CarsInHand::Encode(cars)), cars);
  EXPECT_TRUE(CarsInHand::Decode(CarsInHand::Encode({})).empty());
  // The separators never reach a name.
  EXPECT_EQ(CarsInHand::Decode(CarsInHand::Encode({{"Odd\tname\nhere", 5}})), (std::vector<CarsInHand::Car>{{"Odd name here", 5}}));
}

TEST(CarsInHandTest, DamagedLinesAreDropped) {
  struct Case {
    const char* text;
    std::vector<CarsInHand::Car> cars;
  };
  const Case cases[] = {
      {"", {}},
      {"garbage", {}},
      {"\t\n", {}},
      {"12\t\n", {}},                       // no name
      {"\tCar\n", {}},                      // no price
      {"-5\tCar\n", {}},                    // a price below 0
      {"12x\tCar\n", {}},                   // not a number
      {"99999999999999\tCar\n", {}},        // out of range
      {"100\tA\nbroken\n200\tB", {{"A", 100}, {"B", 200}}},  // the last line needs no newline
  };
  for (const Case& c : cases) EXPECT_EQ(CarsInHand::Decode(c.text), c.cars) << c.text;
}

}  // namespace
