// When a lost car is put back on the road, and where it goes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarRescue.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

// One steady situation and the verdict it must bring. Several rows sit on either side of a limit:
// gas held at a standstill passes for 3 s but counts as stuck within 5 s, and x = 100.5 passes for
// half a second while 130 is out of bounds within 2 s.
struct RescueCase {
  const char* name;
  RescueSample sample;  // held for `seconds`
  float seconds;
  RescueReason expected;  // by the end (None: never)
};

class Rules : public ::testing::TestWithParam<RescueCase> {};

TEST_P(Rules, RescueOnlyWhenLostLongEnough) {
  const RescueCase& c = GetParam();
  RescueRules r;
  r.boundsMin = {-100.f, -100.f};
  r.boundsMax = {100.f, 100.f};
  RescueWatch w;
  RescueReason got = RescueReason::None;
  const float dt = 0.02f;
  // Stops at the first verdict, so got holds the first reason given. A span of 0.05 s is three
  // steps of 0.02, which is all the row below the ground gets.
  for (float t = 0.f; t < c.seconds && got == RescueReason::None; t += dt) got = w.Step(r, c.sample, dt);
  EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected));
}

// Samples: position, up.y, speed km/h, gas held.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        RescueCase{"DrivingAlong", {{0.f, 0.f, 0.f}, 1.f, 40.f, true}, 30.f, RescueReason::None},
        RescueCase{"ParkedWithNoGas", {{0.f, 0.f, 0.f}, 1.f, 0.f, false}, 30.f, RescueReason::None},
        RescueCase{"AMomentsWheelspin", {{0.f, 0.f, 0.f}, 1.f, 0.f, true}, 3.f, RescueReason::None},
        RescueCase{"GasHeldAgainstAPost", {{0.f, 0.f, 0.f}, 1.f, 0.5f, true}, 5.f, RescueReason::Stuck},
        RescueCase{"BelowTheGroundAtOnce", {{0.f, -3.5f, 0.f}, 1.f, 60.f, true}, 0.05f, RescueReason::Fell},
        RescueCase{"ABumpDownAKerb", {{0.f, -0.5f, 0.f}, 1.f, 30.f, true}, 30.f, RescueReason::None},
        RescueCase{"PastTheEdge", {{130.f, 0.f, 0.f}, 1.f, 50.f, true}, 2.f, RescueReason::OutOfBounds},
        RescueCase{"GrazingTheLine", {{100.5f, 0.f, 0.f}, 1.f, 50.f, true}, 0.5f, RescueReason::None},
        RescueCase{"OnItsRoof", {{0.f, 0.f, 0.f}, -1.f, 0.f, false}, 3.f, RescueReason::OnRoof},
        RescueCase{"OnItsSide", {{0.f, 0.f, 0.f}, 0.1f, 0.f, false}, 3.f, RescueReason::OnRoof},
        RescueCase{"LeaningInABend", {{0.f, 0.f, 0.f}, 0.8f, 50.f, true}, 30.f, RescueReason::None},
        RescueCase{"BrieflyTippedOnARamp", {{0.f, 0.f, 0.f}, 0.2f, 30.f, true}, 1.5f, RescueReason::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RescueWatchTest, TimersStartOverWhenTheCarRecovers) {
  RescueRules r;
  RescueWatch w;
  const RescueSample stuck{{0.f, 0.f, 0.f}, 1.f, 0.f, true}, moving{{0.f, 0.f, 0.f}, 1.f, 20.f, true};
  for (int round = 0; round < 5; ++round) {  // 3 s stuck, a moment moving, again and again
    // 150 steps of 0.02 s make 3 s. Five rounds add up to 15 s of being stuck, so a timer that did
    // not start over would give a verdict along the way.
    for (int i = 0; i < 150; ++i) EXPECT_EQ(w.Step(r, stuck, 0.02f), RescueReason::None);
    // A single step at 20 km/h has to clear the timer.
    EXPECT_EQ(w.Step(r, moving, 0.02f), RescueReason::None);
  }
}

TEST(NearestRoadPlaceTest, NearestSpotInTheRightHandLaneFacingTheCarsWay) {
  // A spot is a place and a road direction: the first road runs along +X, the second along -Z.
  const std::vector<RoadSpot> spots = {{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, {{100.f, 0.f, 0.f}, {0.f, 0.f, -1.f}}};
  glm::vec3 at, facing;
  // Heading roughly west near the first: faces west, lane on its right (north, -Z).
  ASSERT_TRUE(NearestRoadPlace(spots, {-30.f, 0.f, 20.f}, {-0.9f, 0.f, 0.3f}, 2.5f, at, facing));
  // The car's way opposes the road's +X, so the facing comes back reversed. The place starts from
  // the spot, not from the car, and moves 2.5 to the right of that facing, giving z = 0 - 2.5.
  EXPECT_NEAR(facing.x, -1.f, 1e-4f);
  EXPECT_NEAR(at.x, 0.f, 1e-4f);
  EXPECT_NEAR(at.z, -2.5f, 1e-4f);
  // Heading south near the second: faces south (+Z), lane on its right (west, -X).
  ASSERT_TRUE(NearestRoadPlace(spots, {90.f, 0.f, 10.f}, {0.f, 0.f, 1.f}, 2.5f, at, facing));
  EXPECT_NEAR(facing.z, 1.f, 1e-4f);
  // 100 - 2.5: the second spot is about 14 away from the car and the first about 91, so the second
  // wins.
  EXPECT_NEAR(at.x, 97.5f, 1e-4f);
  // With no spots there is nowhere to go, and the call says so by returning false.
  EXPECT_FALSE(NearestRoadPlace({}, {}, {0.f, 0.f, -1.f}, 2.5f, at, facing));
}

class Rescue : public vehicletest::VehicleTest {
 protected:
  void TearDown() override {
    Input::Reset();
    VehicleTest::TearDown();
  }
};

TEST_F(Rescue, AFallenCarIsBackOnTheRoadUprightAndStill) {
  CarController* car = FlatCar("RescueFlat");
  ASSERT_NE(car, nullptr);
  auto* rescue = SceneObject::Create("Rescue")->AddComponent<CarRescue>();
  rescue->car = car;
  rescue->roads = {{{40.f, 0.f, 0.f}, {0.f, 0.f, -1.f}}};
  // Dropped through the ground far off, upside down and tumbling.
  car->transform().SetPositionAndRotation({300.f, -20.f, 0.f}, glm::angleAxis(3.1f, glm::vec3(0.f, 0.f, 1.f)));
  car->body()->SetAngularVelocity({3.f, 0.f, 2.f});
  // A fall needs no waiting time, so two frames are enough.
  Frames(2);
  EXPECT_EQ(rescue->rescues, 1);
  EXPECT_EQ(rescue->lastReason, RescueReason::Fell);
  Seconds(2.f);
  const glm::vec3 at = car->transform().position();
  // The near half turn about Z leaves the car facing -Z, the road's own direction, so the lane on
  // its right is at 40 + 2.5.
  EXPECT_NEAR(at.x, 42.5f, 0.3f);
  EXPECT_NEAR(at.z, 0.f, 0.5f);
  EXPECT_GT(at.y, -0.5f);
  EXPECT_GT(car->transform().up().y, 0.95f);
  EXPECT_LT(car->speed, 1.f);
  EXPECT_EQ(rescue->rescues, 1) << "and it stays put";
  // R asks for it too, while the player drives.
  Input::BeginFrame();
  // Down for one frame, then up: the press must count once, taking the total from 1 to 2.
  Input::SetKey(KeyCode::R, true);
  Engine::RunFrame(vehicletest::kFrame);
  Input::SetKey(KeyCode::R, false);
  Frames(1);
  EXPECT_EQ(rescue->rescues, 2);
  EXPECT_EQ(rescue->lastReason, RescueReason::Asked);
}

}  // namespace
}  // namespace eng
