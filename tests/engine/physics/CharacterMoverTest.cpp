/*
 * Moves a CharacterMover about in a real PhysicsWorld and checks where it ends up, against walls,
 * kerbs, slopes, stairs, triggers and a moving body. The fixture lays the ground, a test adds its
 * obstacles, Spawn creates the walker and lets it settle, and Run advances mover and world
 * together. Run uses the mover without a check, so Spawn has to come first. Distances follow from
 * the step: a speed of 3 covers 0.06 m each time.
 */
#include "engine/physics/CharacterMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

constexpr float kDt = 0.02f;

// A flat ground with whatever a case adds, and a walker standing at the origin.
class Walk : public ::testing::Test {
 protected:
  // Sizes are half extents, so the ground's top is at y = 0.
  void SetUp() override {
    AddBox({0, -0.5f, 0}, {50, 0.5f, 50});
  }
  BodyHandle AddBox(glm::vec3 center, glm::vec3 half, glm::quat rot = glm::quat(1, 0, 0, 0), bool trigger = false) {
    BodyDesc d;
    ShapeDesc s;
    s.halfExtents = half;
    s.isTrigger = trigger;
    d.shapes.push_back(s);
    d.position = center;
    d.rotation = rot;
    return world.CreateBody(d);
  }
  // Replaces any earlier walker, so a reference from a previous call is then dead. The ten idle
  // steps let it find the ground before the test begins.
  CharacterMover& Spawn(glm::vec3 feet = glm::vec3(0.f)) {
    mover = std::make_unique<CharacterMover>(world, CharacterMoverSettings{}, feet);
    Run({0, 0, 0}, 10);
    return *mover;
  }
  // The mover goes first, so the world step that follows sees its new place. Events are drained
  // after each step and pile up over the whole test.
  void Run(glm::vec3 velocity, int steps) {
    for (int i = 0; i < steps; ++i) {
      mover->Move(velocity, kDt);
      world.Step(kDt);
      auto e = world.DrainEvents();
      events.insert(events.end(), e.begin(), e.end());
    }
  }

  PhysicsWorld world;
  // Declared after the world it was built on, so it is destroyed before it.
  std::unique_ptr<CharacterMover> mover;
  std::vector<PhysicsEvent> events;
};

TEST_F(Walk, StandsOnGroundAndWalksAtTheAskedSpeed) {
  CharacterMover& m = Spawn({0, 0.5f, 0});  // dropped from half a metre
  Run({0, 0, 0}, 40);
  EXPECT_TRUE(m.IsGrounded());
  EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
  Run({0, 0, -3}, 50);  // one second
  EXPECT_NEAR(m.Position().z, -3.f, 0.05f);
  EXPECT_NEAR(m.Velocity().z, -3.f, 0.05f);
  EXPECT_TRUE(m.IsGrounded());
  EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
}

struct WallCase {
  const char* name;
  float speed;
  float thickness;
};

class WallStop : public Walk, public ::testing::WithParamInterface<WallCase> {};

// At 200 m/s one step is 4 m, enough to jump from the origin clean over a 5 cm wall at x = 3.
// Checking only the end of the move would miss it.
TEST_P(WallStop, NeverPassesThroughAWall) {
  AddBox({3, 1.5f, 0}, {GetParam().thickness * 0.5f, 1.5f, 5});
  CharacterMover& m = Spawn();
  Run({GetParam().speed, 0, 0}, 100);
  float face = 3 - GetParam().thickness * 0.5f;
  EXPECT_LT(m.Position().x, face - m.Settings().radius + 0.005f);
  EXPECT_GT(m.Position().x, face - m.Settings().radius - 0.05f) << "should stop against it";
  EXPECT_TRUE(m.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Walls, WallStop,
                         ::testing::Values(WallCase{"Walking", 3.f, 0.5f}, WallCase{"Sprinting", 8.f, 0.2f},
                                           WallCase{"FlungIntoThinWall", 200.f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two seconds at 3 along z is 6 m at most, so passing -5 means that the wall took little but the
// sideways part.
TEST_F(Walk, SlidesAlongAWallHitAtAnAngle) {
  AddBox({2, 1.5f, 0}, {0.25f, 1.5f, 10});
  CharacterMover& m = Spawn();
  Run({3, 0, -3}, 100);
  EXPECT_LT(m.Position().x, 1.75f - 0.29f);
  EXPECT_LT(m.Position().z, -5.f) << "kept the component along the wall";
}

struct KerbCase {
  float height;
  bool climbs;
};

class Kerb : public Walk, public ::testing::WithParamInterface<KerbCase> {};

// 60 steps reach z = -3.6 at best: far enough to be up on the pavement, too short to walk off its
// far end at -6.
TEST_P(Kerb, StepsUpKerbsUpToTheStepOffset) {
  const float h = GetParam().height;
  AddBox({0, h * 0.5f, -4}, {5, h * 0.5f, 2});  // a pavement from z = -2 to -6
  CharacterMover& m = Spawn();
  Run({0, 0, -3}, 60);
  if (GetParam().climbs) {
    EXPECT_LT(m.Position().z, -3.f);
    EXPECT_NEAR(m.Position().y, h, 0.03f);
    EXPECT_TRUE(m.IsGrounded());
  } else {
    EXPECT_GT(m.Position().z, -2.f + 0.0f);
    EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Kerb,
                         ::testing::Values(KerbCase{0.12f, true}, KerbCase{0.3f, true}, KerbCase{0.5f, false},
                                           KerbCase{1.0f, false}));

struct RampCase {
  float degrees;
  bool climbs;
};

class Ramp : public Walk, public ::testing::WithParamInterface<RampCase> {};

TEST_P(Ramp, WalksUpWalkableSlopesOnly) {
  float a = glm::radians(GetParam().degrees);
  // A 20 m slab tilted about X, rising towards -Z, its low edge buried at z = -1.
  glm::quat tilt = glm::angleAxis(a, glm::vec3(1, 0, 0));
  // Places the slab so that the lower edge of its top face lies at y = 0, whatever the angle: the
  // 10 sin(a) and 0.25 cos(a) terms cancel there.
  glm::vec3 center(0, 10.f * std::sin(a) - 0.25f * std::cos(a), -1.f - 10.f * std::cos(a));
  AddBox(center, {3, 0.25f, 10}, tilt);
  CharacterMover& m = Spawn();
  Run({0, 0, -3}, 150);
  float along = -1.f - m.Position().z;  // horizontal distance onto the ramp
  if (GetParam().climbs) {
    EXPECT_GT(along, 5.f);
    // The height must match the distance covered: 5 m along a 30 degree ramp is about 2.9 m up.
    EXPECT_NEAR(m.Position().y, along * std::tan(a), 0.15f);
    EXPECT_TRUE(m.IsGrounded());
    EXPECT_NEAR(m.GroundNormal().y, std::cos(a), 0.02f);
  } else {
    EXPECT_LT(m.Position().y, 0.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Slopes, Ramp,
                         ::testing::Values(RampCase{10.f, true}, RampCase{30.f, true}, RampCase{60.f, false}));

TEST_F(Walk, WalksOffALedgeFallsAndLands) {
  CharacterMover& m = Spawn();
  AddBox({0, 1.5f, -10}, {5, 1.5f, 5});  // 3 m block from z = -5 to -15
  // The block was added after the walker stood at the origin, so it is put on top here and checked
  // to stand there before it walks off.
  m.Teleport({0, 3.f, -10});
  Run({0, 0, 0}, 20);
  ASSERT_TRUE(m.IsGrounded());
  ASSERT_NEAR(m.Position().y, 3.f, 0.03f);
  // 7.2 m of walking from z = -10 crosses the edge after about 84 steps; the idle steps that
  // follow let it finish falling.
  Run({0, 0, 3}, 120);  // walks off the edge at z = -5 towards +Z
  Run({0, 0, 0}, 60);
  EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
  EXPECT_TRUE(m.IsGrounded());
  EXPECT_GT(m.Position().z, -5.f);
}

// Each tread is 0.4 m deep, and 80 steps at 2 m/s cover 3.2 m, past the last one at z = -4.2. A
// walker that merely fell from step to step would be counted as airborne.
TEST_F(Walk, DownStairsItStaysOnTheGround) {
  // Six 0.2 m steps going down towards -Z: tops at 1.2, 1.0, ... 0.2.
  for (int i = 0; i < 6; ++i) {
    float half = 0.1f + 0.1f * (5 - i);
    AddBox({0, half, -2.f - i * 0.4f}, {2, half, 0.2f});
  }
  CharacterMover& m = Spawn({0, 1.2f, -2.0f});
  Run({0, 0, 0}, 10);
  int airborne = 0;
  for (int i = 0; i < 80; ++i) {
    Run({0, 0, -2}, 1);
    airborne += !m.IsGrounded();
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
}

TEST_F(Walk, JumpsAndComesBack) {
  CharacterMover& m = Spawn();
  m.Jump(5.f);
  Run({0, 0, 0}, 10);
  EXPECT_GT(m.Position().y, 0.5f);
  EXPECT_FALSE(m.IsGrounded());
  Run({0, 0, 0}, 60);
  EXPECT_TRUE(m.IsGrounded());
  EXPECT_NEAR(m.Position().y, 0.f, 0.03f);
}

// The trigger spans z = -4 to -6 and the walk is 12 m, so the walker goes in and comes out again.
TEST_F(Walk, TriggersSeeTheWalker) {
  AddBox({0, 1, -5}, {1, 1, 1}, glm::quat(1, 0, 0, 0), true);
  CharacterMover& m = Spawn();
  Run({0, 0, -3}, 200);
  int enters = 0, exits = 0;
  for (const auto& e : events) {
    // The walker may be either body of the pair.
    bool mine = e.a.body == m.Body() || e.b.body == m.Body();
    enters += mine && e.type == PhysicsEventType::TriggerEnter;
    exits += mine && e.type == PhysicsEventType::TriggerExit;
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(Walk, IsPushedOutWhenSomethingMovesIntoIt) {
  CharacterMover& m = Spawn();
  BodyDesc d;
  ShapeDesc s;
  s.halfExtents = {0.5f, 0.5f, 0.5f};
  d.shapes.push_back(s);
  d.isKinematic = true;
  d.position = {-2, 0.5f, 0};
  BodyHandle cart = world.CreateBody(d);
  // The cart advances 5 cm a step through the spot where the walker stands. The walker is asked
  // for no speed, so any shift is the push.
  for (int i = 1; i <= 50; ++i) {
    // Set before Run, whose world step then carries the cart to its new place.
    world.MoveKinematic(cart, {-2.f + 0.05f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    Run({0, 0, 0}, 1);
  }
  EXPECT_GT(m.Position().x, 0.5f + 0.3f - 0.03f) << "ends up beside the cart's front face";
}

}  // namespace
}  // namespace eng
