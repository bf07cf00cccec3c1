// The parking lot's rules: the layout draw, the fill bar, the payout, the
// vehicle swap and what fails a level.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/parking/ParkingFailure.h"
#include "game/parking/ParkingFill.h"
#include "game/parking/ParkingLayout.h"
#include "game/parking/ParkingReward.h"
#include "game/parking/VehicleSwap.h"

namespace {

using game::ParkingLayout;

// A draw that answers from a script and records the list size of each call.
struct ScriptedDraw {
  explicit ScriptedDraw(std::vector<int> a) : answers(std::move(a)) {}
  std::vector<int> answers;
  std::vector<int> counts;
  size_t next = 0;
  int operator()(int count) {
    counts.push_back(count);
    return answers[next++ % answers.size()];
  }
};

TEST(ParkingLayoutDraw, ObstaclesThenSpotThenSpawn) {
  // 3 obstacle points over 2 templates, 4 spot candidates, 5 spawn points.
  ScriptedDraw draw{{1, 0, 1, 3, 4}};
  const ParkingLayout layout = ParkingLayout::Roll(3, 2, 4, 5, std::ref(draw));
  EXPECT_EQ(draw.counts, (std::vector<int>{2, 2, 2, 4, 5}));
  EXPECT_EQ(layout.obstacles, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(layout.spot, 3);
  EXPECT_EQ(layout.spawn, 4);
}

TEST(ParkingLayoutDraw, EmptyListsDrawNothing) {
  struct Case {
    int points, templates, spots, spawns;
    std::vector<int> counts;
    int spot, spawn;
  };
  const Case cases[] = {
      {2, 0, 4, 5, {4, 5}, 0, 0},     // points but no templates: the points stay empty
      {0, 3, 4, 5, {4, 5}, 0, 0},     // no obstacle points at all
      {1, 3, 0, 5, {3, 5}, -1, 0},    // no spot candidate
      {1, 3, 4, 0, {3, 4}, 0, -1},    // no start pose
  };
  for (const Case& c : cases) {
    ScriptedDraw draw{{0}};
    const ParkingLayout layout = ParkingLayout::Roll(c.points, c.templates, c.spots, c.spawns, std::ref(draw));
    EXPECT_EQ(draw.counts, c.counts);
    EXPECT_EQ(layout.obstacles.size(), static_cast<size_t>(c.points));
    EXPECT_EQ(layout.spot, c.spot);
    EXPECT_EQ(layout.spawn, c.spawn);
  }
}

TEST(ParkingFillBar, EmptyBarIsFullOnTheHundredAndFirstStep) {
  float fill = 0.f;
  int completions = 0, steps = 0;
  while (fill < 1.f) {
    ++steps;
    if (game::ParkingFill::Step(fill)) ++completions;
    if (steps == 100) {
      EXPECT_LT(fill, 1.f);  // single precision stays just below
    }
  }
  EXPECT_EQ(steps, 101);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(fill, 1.f);
  EXPECT_FALSE(game::ParkingFill::Step(fill));  // a full bar neither moves nor completes again
  EXPECT_EQ(fill, 1.f);
  EXPECT_EQ(game::ParkingFill::StepsToFull(0.995f), 1);
  EXPECT_EQ(game::ParkingFill::StepsToFull(1.f), 0);
}

TEST(ParkingPayout, FirstCompletionPays325AndOffersDouble500) {
  game::ParkingReward reward;
  EXPECT_EQ(reward.Complete(), 325);
  EXPECT_EQ(reward.rideReward, 250);
  EXPECT_EQ(reward.bonusReward, 75);
  EXPECT_EQ(reward.DoubleReward(), 500);
}

TEST(ParkingVehicleSwap, NeverTheGaragesVehicle) {
  // With the garage's vehicle at 2 the draw repeats past every 2.
  ScriptedDraw draw{{2, 2, 3}};
  EXPECT_EQ(game::VehicleSwap::Pick(2, std::ref(draw)), 3);
  EXPECT_EQ(draw.counts, (std::vector<int>{4, 4, 4}));
  for (int i = 0; i < 200; ++i) {
    const int n = game::VehicleSwap::Pick(2);
    EXPECT_TRUE(n == 0 || n == 1 || n == 3) << n;
  }
  // A garage choice outside the drivable four: any of them will do.
  ScriptedDraw once{{2}};
  EXPECT_EQ(game::VehicleSwap::Pick(6, std::ref(once)), 2);
  // One vehicle only: nothing to swap to, and no endless draw.
  EXPECT_EQ(game::VehicleSwap::Pick(0, [](int) { return 0; }, 1), 0);
}

TEST(ParkingFailureRules, HardHitsAndLeavingTheYardFail) {
  game::ParkingFailure f;
  f.lotCenter = {10.f, -5.f};
  f.lotHalfSize = {20.f, 15.f};
  EXPECT_FALSE(f.IsHardHit(5.5f));   // 19.8 km/h
  EXPECT_TRUE(f.IsHardHit(5.6f));    // 20.2 km/h
  const std::pair<glm::vec3, bool> places[] = {
      {{10.f, 0.f, -5.f}, false},  {{29.9f, 0.f, -19.9f}, false}, {{30.1f, 0.f, -5.f}, true},
      {{10.f, 0.f, 10.1f}, true},  {{10.f, -6.f, -5.f}, true},    {{NAN, 0.f, 0.f}, true},
  };
  for (const auto& [at, outside] : places) EXPECT_EQ(f.IsOutside(at), outside) << at.x << "," << at.y << "," << at.z;
}

}  // namespace
