#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/WaypointPath.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

TEST(WaypointPath, MeasuresProjectsAndWrapsRoundALoop) {
  // A 40 x 20 rectangle: 120 m round.
  const WaypointPath loop({{0, 0, 0}, {40, 0, 0}, {40, 0, -20}, {0, 0, -20}}, true);
  EXPECT_FLOAT_EQ(loop.length(), 120.f);
  EXPECT_EQ(loop.PointAt(130.f), glm::vec3(10, 0, 0)) << "wraps";
  EXPECT_EQ(loop.PointAt(-10.f), glm::vec3(0, 0, -10));
  EXPECT_EQ(loop.DirectionAt(45.f), glm::vec3(0, 0, -1));
  const auto p = loop.Project({20.f, 3.f, 4.f});  // height does not count
  EXPECT_FLOAT_EQ(p.s, 20.f);
  EXPECT_FLOAT_EQ(p.distance, 4.f);
  EXPECT_EQ(p.segment, 0);
  // Halfway between two legs, the hint keeps the projection on the leg the car is on.
  EXPECT_FLOAT_EQ(loop.ProjectNear({20.f, 0.f, -10.f}, 22.f, 15.f).s, 20.f);
  EXPECT_FLOAT_EQ(loop.ProjectNear({20.f, 0.f, -10.f}, 78.f, 15.f).s, 80.f);
  EXPECT_FLOAT_EQ(loop.ProjectNear({10.f, 0.f, -1.f}, 118.f, 15.f).s, 10.f) << "the window wraps round the start";
  // Offset to the right of travel: outside of an anticlockwise loop, pieces kept apart at the corners.
  const WaypointPath wide = loop.Offset(2.f);
  EXPECT_LT(glm::distance(wide.points()[0], glm::vec3(-2, 0, 2)), 1e-4f);
  EXPECT_NEAR(wide.length(), 120.f + 8.f * 2.f, 1e-3f);

  const WaypointPath open({{0, 0, 0}, {0, 0, -10}}, false);
  EXPECT_EQ(open.PointAt(25.f), glm::vec3(0, 0, -10)) << "clamps";
  EXPECT_TRUE(WaypointPath({{1, 0, 1}}, true).empty());
}

// The opponents of the test track, from the grid: each finishes a lap within
// a bound, on the road all the way round, upright, and without hitting the others.
TEST_F(VehicleTest, ThreeOpponentsFinishALapWithoutLeavingTheRoad) {
  EngineTestDriving::Register();
  ASSERT_TRUE(SceneManager::LoadScene(EngineTestDriving::kName));
  Frames(1);
  const std::vector<AiCarController*> ais = SceneObject::FindObjectsOfType<AiCarController>();
  ASSERT_EQ(ais.size(), static_cast<std::size_t>(EngineTestDriving::kOpponents));
  const WaypointPath road(EngineTestDriving::CenterLine(), true);
  const float halfRoad = EngineTestDriving::kRoadWidth * 0.5f - 0.9f;  // the car's half width inside the edge

  std::vector<float> worst(ais.size(), 0.f), offLane(ais.size(), 0.f), lapTime(ais.size(), -1.f);
  float lowestUp = 1.f, topSpeed = 0.f;
  for (float t = 0.f; t < 75.f; t += vehicletest::kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < ais.size(); ++i) {
      CarController* car = ais[i]->GetComponent<CarController>();
      worst[i] = std::max(worst[i], road.Project(car->transform().position()).distance);
      offLane[i] = std::max(offLane[i], ais[i]->line().Project(car->transform().position()).distance);
      lowestUp = std::min(lowestUp, car->transform().up().y);
      topSpeed = std::max(topSpeed, car->speed);
      if (lapTime[i] < 0.f && ais[i]->laps >= 1) lapTime[i] = t;
      EXPECT_FALSE(car->canControl) << "the computer drives it, not the player";
    }
    if (std::all_of(lapTime.begin(), lapTime.end(), [](float l) { return l >= 0.f; })) break;
  }
  for (std::size_t i = 0; i < ais.size(); ++i) {
    SCOPED_TRACE(ais[i]->gameObject().name());
    EXPECT_GT(lapTime[i], 20.f) << "a lap at these speeds takes longer";
    EXPECT_LT(lapTime[i], 60.f) << "no lap within the bound";
    EXPECT_LT(worst[i], halfRoad) << "left the road";
    EXPECT_LT(offLane[i], 1.5f) << "strayed from its lane";
    EXPECT_FALSE(ais[i]->recovering);
  }
  EXPECT_GT(lowestUp, 0.9f) << "rolled in a corner";
  EXPECT_GT(topSpeed, 45.f) << "held its speed on the straights";
}

// A car facing a wall with its path beyond: it backs off and tries again;
// switched off, the driver lets go and holds the brake.
TEST_F(VehicleTest, StuckCarBacksOffAndADisabledDriverLetsGo) {
  Load("AiStuck", [](Scene&) {
    EngineTestDriving::MakeGround({300.f, 300.f});
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform().SetPosition({0.f, 1.f, -6.f});
    wall->AddComponent<BoxCollider>()->size = {20.f, 2.f, 1.f};
    SceneObject* car = EngineTestDriving::MakeCar("Car", {0.f, 0.f, 0.f}, 0.f, glm::vec4(1.f));
    auto* ai = car->AddComponent<AiCarController>();
    ai->loop = false;
    ai->waypoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, -40.f}, {0.f, 0.f, -80.f}};
  });
  auto* ai = SceneObject::FindObjectOfType<AiCarController>();
  auto* car = ai->GetComponent<CarController>();
  ASSERT_NE(ai, nullptr);
  bool backedOff = false;
  float slowest = 0.f;
  for (float t = 0.f; t < 8.f && !backedOff; t += vehicletest::kFrame) {
    Frames(1);
    slowest = std::min(slowest, car->ForwardSpeedKmh());
    backedOff = ai->recovering && car->ForwardSpeedKmh() < -2.f;
  }
  EXPECT_TRUE(backedOff) << "slowest " << slowest << " km/h";
  EXPECT_GT(TimeUntil([&] { return !ai->recovering && car->throttleInput > 0.f; }, ai->reverseSeconds + 2.f), 0.f)
      << "tries again";

  ai->SetEnabled(false);
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_EQ(car->brakeInput, 1.f);
  EXPECT_TRUE(car->canControl) << "back to the player";
}

}  // namespace
}  // namespace eng
