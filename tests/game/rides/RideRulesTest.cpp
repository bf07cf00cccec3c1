// The ride rules on their own: pickup choice, pay and count-ups, progress
// counters, the fuel gauge, the day clock and the analytics names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/rides/DayClock.h"
#include "game/rides/FuelGauge.h"
#include "game/rides/PickupChoice.h"
#include "game/rides/RideEvents.h"
#include "game/rides/RidePay.h"
#include "game/rides/RideProgress.h"

namespace {

using game::PickupChoice;

// The stations mirror each other across z = 0, so every point with z = 0 is equally far from both,
// whatever its x. At z = -90 the north is 10 away and the south 190. At z = -0.01 the lead is only
// 0.02, and that is already enough for North.
TEST(PickupChoice, NearestStationPicksTheSideAndATieGoesSouth) {
  const glm::vec3 north(0.f, 0.f, -100.f), south(0.f, 0.f, 100.f);
  struct Case { glm::vec3 at; PickupChoice::Side side; };
  const Case cases[] = {
      {{0.f, 0.f, -90.f}, PickupChoice::Side::North},
      {{0.f, 0.f, 90.f}, PickupChoice::Side::South},
      {{0.f, 0.f, 0.f}, PickupChoice::Side::South},     // exactly between
      {{50.f, 0.f, 0.f}, PickupChoice::Side::South},    // still equal, off to the side
      {{0.f, 0.f, -0.01f}, PickupChoice::Side::North},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PickupChoice::SideFor(c.at, north, south), c.side) << c.at.x << "," << c.at.z;
}

TEST(PickupChoice, DrawsNeverRepeatTheLastOneAndReachEveryOtherIndex) {
  eng::Random::InitState(7);
  std::set<int> firstDraws;
  // -1 matches no index, so nothing is excluded and all five values must turn up. The fixed seed
  // makes the 200 draws the same in every run.
  for (int run = 0; run < 200; ++run) firstDraws.insert(PickupChoice::DrawAvoiding(-1, 5));
  EXPECT_EQ(firstDraws, (std::set<int>{0, 1, 2, 3, 4}));  // the first draw of a visit may be any

  int previous = -1;
  for (int i = 0; i < 500; ++i) {
    const int next = PickupChoice::DrawAvoiding(previous, 5);
    // These are ASSERTs because each draw becomes the next one's previous: going on after a bad
    // draw would test the later ones against a wrong index.
    ASSERT_NE(next, previous);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 5);
    previous = next;
  }
  // With one point the only index equals the last one, so the repeat has to be accepted here.
  EXPECT_EQ(PickupChoice::DrawAvoiding(0, 1), 0);  // one point only: no endless redraw
}

TEST(PickupChoice, CareerLevelsBelowTenUseTheirOwnPointAndLaterOnesDrawAFreshOne) {
  int previous = 4;
  // Level 4 meets previous = 4 on the way: a fixed level returns its own index even when that
  // repeats the last draw.
  for (int level = 0; level < 10; ++level) {
    EXPECT_EQ(PickupChoice::CareerIndex(level, previous), level);
    EXPECT_EQ(previous, 4) << "a fixed level stores no draw";
  }
  eng::Random::InitState(3);
  for (int level : {10, 12, 15, 49, 50}) {
    // CareerIndex writes its draw into `previous`, so the old value has to be copied before the
    // call to have something to compare with.
    const int before = previous;
    const int index = PickupChoice::CareerIndex(level, previous);
    EXPECT_NE(index, before) << "level " << level;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 10);
    EXPECT_EQ(previous, index) << "the draw is kept for the next level";
  }
  const int kept = previous;
  // The time index avoids the same kept draw but cannot replace it, since `kept` is const. Level 7
  // is below ten and again maps to itself.
  const int timeIndex = PickupChoice::CareerTimeIndex(15, kept);
  EXPECT_NE(timeIndex, kept);
  EXPECT_EQ(PickupChoice::CareerTimeIndex(7, kept), 7);
}

// The bonus is raised first and paid afterwards, so the first payout of 325 already holds one
// raise of 25. kFare and kStartBonus together therefore have to come to 300.
TEST(RidePay, BonusGrowsByTwentyFiveBeforeEachPayout) {
  int bonus = game::RidePay::kStartBonus;
  std::vector<int> paid;
  for (int i = 0; i < 3; ++i) {
    bonus = game::RidePay::NextBonus(bonus);
    paid.push_back(game::RidePay::kFare + bonus);
  }
  EXPECT_EQ(paid, (std::vector<int>{325, 350, 375}));
}

TEST(RidePay, CountUpsShowEveryStepThenTheExactAmount) {
  using game::RidePay;
  const std::vector<int> fare = RidePay::CountUp(250, RidePay::kFareCountStep);
  ASSERT_EQ(fare.size(), 51u);  // 5, 10 ... 250, then 250 again as the exact amount
  EXPECT_EQ(fare.front(), 5);
  EXPECT_EQ(fare[49], 250);
  EXPECT_EQ(fare.back(), 250);

  // Steps go on until the amount is reached or passed, so 252 in fives overshoots to 255 before
  // the exact amount ends the list.
  const std::vector<int> odd = RidePay::CountUp(252, RidePay::kFareCountStep);
  EXPECT_EQ(std::vector<int>(odd.end() - 3, odd.end()), (std::vector<int>{250, 255, 252}));

  const std::vector<int> bonus = RidePay::CountUp(75, RidePay::kBonusCountStep);
  EXPECT_EQ(bonus.size(), 76u);
  EXPECT_EQ(bonus.front(), 1);
  EXPECT_EQ(bonus.back(), 75);
  // Zero takes no steps but still yields the exact amount, so even this list has a last element to
  // show.
  EXPECT_EQ(RidePay::CountUp(0, 5), (std::vector<int>{0}));
}

TEST(RideProgress, CareerCountersMoveOnOnlyFromTheFurthestLevel) {
  using game::RideProgress;
  // On the furthest level the stored count and the selection move while the level number stays: 3,
  // 3, 3 gives 4, 3, 4. On a replay the count stays and the other two move: 5, 2, 2 gives 5, 3, 3.
  // Nothing goes past 50.
  struct Case { int stored, level, selected; int cm, levelAfter, selectedAfter; const char* what; };
  const Case cases[] = {
      {0, 0, 0, 1, 0, 1, "first level finished"},
      {3, 3, 3, 4, 3, 4, "furthest level finished"},
      {5, 2, 2, 5, 3, 3, "replayed level 2 with five reached"},
      {50, 50, 50, 50, 50, 50, "the last level moves nothing"},
      {49, 49, 49, 50, 49, 50, "reaching the last level"},
      {50, 49, 49, 50, 50, 50, "replaying the level before the last"},
  };
  for (const Case& c : cases) {
    const RideProgress::Career r = RideProgress::AfterCareerLevel(c.stored, c.level, c.selected);
    EXPECT_EQ(r.cmLevels, c.cm) << c.what;
    EXPECT_EQ(r.levelNo, c.levelAfter) << c.what;
    EXPECT_EQ(r.selectedLevel, c.selectedAfter) << c.what;
  }
}

TEST(RideProgress, FirstFiveStopsAtFive) {
  int count = 0;
  for (int ride = 0; ride < 8; ++ride) count = game::RideProgress::FirstFiveAfterRide(count);
  EXPECT_EQ(count, 5);
}

TEST(FuelGauge, TextAndWarningRoundTheThirtyPercentMark) {
  using game::FuelGauge;
  // Text is rounded to the nearest percent: 46 of 150 units is 30.67 and reads 31, 44 is 29.33 and
  // reads 29, and a single unit, 0.67, still reads 1. The warning needs a fill below the mark, so
  // 45 units do not set it.
  struct Case { int units; const char* text; bool low; };
  const Case cases[] = {
      {150, "100", false}, {46, "31", false}, {45, "30", false},  // 45/150 is a float just above 0.3
      {44, "29", true},    {1, "1", true},    {0, "0", true},
  };
  for (const Case& c : cases) {
    const float fill = FuelGauge::Fill(c.units);
    EXPECT_EQ(FuelGauge::Text(fill), c.text) << c.units << " units";
    EXPECT_EQ(FuelGauge::Low(fill), c.low) << c.units << " units";
  }
  EXPECT_TRUE(FuelGauge::Empty(FuelGauge::Fill(0)));
  EXPECT_FALSE(FuelGauge::Empty(FuelGauge::Fill(1)));
  // Forty-five units being thirty percent makes a full tank 150 units, so one unit has to last 4
  // seconds.
  EXPECT_EQ(FuelGauge::kCapacity * FuelGauge::kTickSeconds, 600.f);  // a full tank lasts ten minutes
}

// Part seconds are dropped, not rounded, so 59.5 reads 00:59. Time below zero is held at 00:00.
TEST(DayClock, WholeMinutesAndSeconds) {
  struct Case { float left; const char* text; };
  const Case cases[] = {{90.f, "01:30"}, {89.f, "01:29"}, {60.f, "01:00"}, {59.5f, "00:59"},
                        {1.f, "00:01"},  {0.f, "00:00"},  {-1.f, "00:00"}, {600.f, "10:00"}};
  for (const Case& c : cases) EXPECT_EQ(game::DayClock::Text(c.left), c.text) << c.left;
}

// The first number counts rides and the second is the career level; the scene decides which one is
// used, and one is added to it. CareerDayScene with 7 and 2 gives Level_3, while FreeMode with 4
// and 9 gives Ride_5. A failure's reason goes on the end.
TEST(RideEvents, NamesFollowTheSceneAndItsCounter) {
  using game::RideEvents;
  using S = RideEvents::GameStatus;
  EXPECT_EQ(RideEvents::Name("DayScene", 0, 0, S::Start), "DayScene_Ride_1_Start");
  EXPECT_EQ(RideEvents::Name("FreeMode", 4, 9, S::Complete), "FreeMode_Ride_5_Complete");
  EXPECT_EQ(RideEvents::Name("CareerDayScene", 7, 2, S::Restart), "CareerDayScene_Level_3_Restart");
  EXPECT_EQ(RideEvents::Name("NightScene", 11, 0, S::Leave), "NightScene_Ride_12_Leave");
  EXPECT_EQ(RideEvents::Name("DayScene", 2, 0, S::Fail, "OutOfFuel"), "DayScene_Ride_3_Fail_OutOfFuel");
  EXPECT_EQ(RideEvents::Name("CareerDayScene", 0, 0, S::Fail, "OutOfTime"), "CareerDayScene_Level_1_Fail_OutOfTime");
}

}  // namespace
