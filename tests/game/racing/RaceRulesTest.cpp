// The race's rules: the place shown by straight-line distance, and the
// course that keeps the finish ahead all the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/racing/RaceCourse.h"
#include "game/racing/RaceGuide.h"
#include "game/racing/RacePlace.h"
#include "game/racing/RacingData.h"

namespace {

using game::RaceCourse;
using game::RacePlace;

TEST(RacePlace, FirstMatchOfTheSortedSlots) {
  struct Case {
    const char* what;
    std::vector<float> slots;  // player first, then the opponents
    int current;
    int shown;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"nearest in a straight line", {100.f, 300.f, 200.f, 150.f}, 4, 1},
      {"behind one", {120.f, 100.f, 300.f, 200.f}, 1, 2},
      {"last", {500.f, 100.f, 300.f, 200.f}, 1, 4},
      {"a tie counts the better place", {200.f, 200.f, 100.f, 300.f}, 4, 2},
      {"all level", {50.f, 50.f, 50.f, 50.f}, 3, 1},
      {"no slot matches: the place stays", {nan, 100.f, 300.f, 200.f}, 3, 3},
  };
  for (const Case& c : cases) {
    std::vector<float> slots = c.slots;
    EXPECT_EQ(RacePlace::Shown(slots, c.slots[0], c.current), c.shown) << c.what;
  }
}

TEST(RacePlace, TheLabel) {
  EXPECT_EQ(RacePlace::Label(2, 4), " 2 / 4");
  EXPECT_EQ(RacePlace::Label(1, 4), " 1 / 4");
}

TEST(RaceCourse, TheShippedCourseIsSound) {
  const RaceCourse c = RaceCourse::Build(RaceCourse::ParsePlan(nlohmann::json::parse(game::RacingData::Text())["course"]));
  EXPECT_TRUE(c.Faults().empty()) << c.Faults().front();
  EXPECT_GE(c.length(), RaceCourse::kMinLength);
  int roundabouts = 0, bends = 0;
  for (const RaceCourse::Tile& t : c.tiles()) {
    roundabouts += t.roundabout;
    bends += t.piece == game::RoadPiece::Bend;
  }
  EXPECT_EQ(roundabouts, 1);
  EXPECT_GE(bends, 4);

  // Along the whole line up to the finish, the straight-line distance never grows.
  float last = std::numeric_limits<float>::max();
  const std::vector<glm::vec3>& line = c.line();
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    for (int k = 0; k < 10; ++k) {
      const glm::vec3 p = glm::mix(line[i], line[i + 1], static_cast<float>(k) / 10.f);
      const float d = glm::distance(p, c.finish());
      if (d < 0.01f) goto done;
      ASSERT_LT(d, last) << "point " << i << "." << k;
      last = d;
    }
done:
  SUCCEED();
}

TEST(RaceCourse, TilesJoinAndTheLineStaysOnThem) {
  RaceCourse::Plan plan;
  plan.legs = {{RaceCourse::Heading::East, 2}, {RaceCourse::Heading::North, 2}, {RaceCourse::Heading::East, 2}};
  plan.roundaboutTurn = 1;  // north, then east: a right turn
  plan.startTile = 0;
  plan.runOff = 1;
  const RaceCourse c = RaceCourse::Build(plan);
  ASSERT_EQ(c.tiles().size(), 8u);
  EXPECT_EQ(c.tiles()[2].piece, game::RoadPiece::Bend);
  EXPECT_TRUE(c.tiles()[4].roundabout);
  EXPECT_EQ(c.tiles()[4].cell, glm::ivec2(2, -2));
  EXPECT_EQ(c.finish(), c.tiles()[6].center);
  // Every point of the line is on a tile, and round the island clear of its kerb.
  for (const glm::vec3& p : c.line()) {
    bool on = false;
    for (const RaceCourse::Tile& t : c.tiles())
      on = on || (std::fabs(p.x - t.center.x) <= 10.01f && std::fabs(p.z - t.center.z) <= 10.01f);
    EXPECT_TRUE(on) << p.x << "," << p.z;
    const glm::vec3 island = c.tiles()[4].center;
    EXPECT_GT(glm::distance(p, island), 5.5f);
  }
}

TEST(RaceCourse, FaultsOfABadPlan) {
  RaceCourse::Plan shortOne;
  shortOne.legs = {{RaceCourse::Heading::East, 5}};
  EXPECT_EQ(RaceCourse::Build(shortOne).Faults().size(), 1u);

  RaceCourse::Plan leftRoundabout;
  leftRoundabout.legs = {{RaceCourse::Heading::East, 40}, {RaceCourse::Heading::North, 40}};
  leftRoundabout.roundaboutTurn = 0;  // east, then north: a left turn, round the island the long way
  const std::vector<std::string> faults = RaceCourse::Build(leftRoundabout).Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("roundabout"), std::string::npos);

  EXPECT_TRUE(RaceCourse::ParsePlan(nlohmann::json::parse("[1]")).legs.empty());
  EXPECT_EQ(RaceCourse::ParsePlan(nlohmann::json::parse(R"({"legs": [["E", 3], ["W", 2], ["N", "x"], ["N", 2]]})")).legs.size(), 2u);
}

}  // namespace

namespace {

// Driving the shipped racing line from the start line to the finish, the
// guide's next checkpoint only ever moves on, names every bend in turn and
// ends on the finish.
TEST(RaceGuide, CheckpointsComeInTurnAlongTheLine) {
  using game::RaceGuide;
  const RaceCourse c = RaceCourse::Build(RaceCourse::ParsePlan(nlohmann::json::parse(game::RacingData::Text())["course"]));
  const std::vector<glm::vec3> points = RaceGuide::Checkpoints(c);
  ASSERT_GE(points.size(), 4u);  // the bends and the roundabout
  const std::vector<glm::vec3> line = c.RaceLine();
  std::size_t last = 0;
  std::vector<bool> named(points.size() + 1, false);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    for (float f = 0.f; f < 1.f; f += 0.25f) {
      const glm::vec3 at = glm::mix(line[i], line[i + 1], f);
      const std::size_t next = RaceGuide::Next(points, c.finish(), at);
      EXPECT_GE(next, last) << "went back at line point " << i;
      last = next;
      named[next] = true;
    }
  }
  EXPECT_EQ(RaceGuide::Next(points, c.finish(), c.start()), 0u);
  EXPECT_EQ(RaceGuide::Next(points, c.finish(), c.finish()), points.size());
  for (std::size_t i = 0; i < named.size(); ++i) EXPECT_TRUE(named[i]) << "checkpoint " << i << " never next";
}

}  // namespace
