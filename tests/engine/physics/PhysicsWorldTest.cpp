/*
 * Checks PhysicsWorld directly through body handles, without scene objects or components. The
 * fixture holds a new world for each test, and its helpers turn a shape and a position into a
 * body. Steps advances the world and moves the events of each step into one growing list, which
 * OfType filters. To see what a call raises by itself, a test must drain the world before it steps
 * again. Suites with parameters run the same body over a table of cases whose functions receive
 * the fixture or the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace eng {
namespace {

constexpr float kDt = 0.02f;

// Takes half extents, so {1, 1, 1} makes a cube of 2 m. The centre is an offset from the body's
// origin.
ShapeDesc Box(glm::vec3 half, glm::vec3 center = glm::vec3(0.f), bool trigger = false) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.halfExtents = half;
  s.center = center;
  s.isTrigger = trigger;
  return s;
}

ShapeDesc Sphere(float r) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = r;
  return s;
}

class PhysicsWorldTest : public ::testing::Test {
 public:
  BodyHandle Ground(int layer = 0) {
    BodyDesc d;
    // The body stays at the default position and the shape is shifted down by its half height,
    // which puts the surface at y = 0.
    d.shapes.push_back(Box({50.f, 0.5f, 50.f}, {0.f, -0.5f, 0.f}));
    d.layer = layer;
    return world.CreateBody(d);
  }
  // Neither a mass nor isKinematic is set, and that is what makes the body static.
  BodyHandle Static(ShapeDesc shape, glm::vec3 pos, std::uint64_t id = 0) {
    BodyDesc d;
    d.shapes.push_back(shape);
    d.position = pos;
    d.userId = id;
    return world.CreateBody(d);
  }
  BodyHandle Dynamic(ShapeDesc shape, glm::vec3 pos, float mass = 1.f, bool gravity = true, std::uint64_t id = 0) {
    BodyDesc d;
    d.shapes.push_back(shape);
    d.position = pos;
    d.mass = mass;
    d.useGravity = gravity;
    // A spin then lasts unless a test sets a drag of its own.
    d.angularDrag = 0.f;
    d.userId = id;
    return world.CreateBody(d);
  }
  BodyHandle Kinematic(ShapeDesc shape, glm::vec3 pos, std::uint64_t id = 0) {
    BodyDesc d;
    d.shapes.push_back(shape);
    d.position = pos;
    d.isKinematic = true;
    d.userId = id;
    return world.CreateBody(d);
  }
  // Drains after every step and appends, so events pile up over several calls until a test clears
  // them. Events raised by calls made between two Steps are picked up here as well.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(kDt);
      auto e = world.DrainEvents();
      events.insert(events.end(), e.begin(), e.end());
    }
  }
  std::vector<PhysicsEvent> OfType(PhysicsEventType t) const {
    std::vector<PhysicsEvent> out;
    for (const auto& e : events)
      if (e.type == t) out.push_back(e);
    return out;
  }

  PhysicsWorld world;
  std::vector<PhysicsEvent> events;
};

// --- triggers -----------------------------------------------------------------

// Something crosses a 2 m trigger box at the origin along +X, from x = -4 to x = 4.
struct CrossingCase {
  const char* name;
  // The table is built before there is a fixture, so the bodies are made by functions that receive
  // it later. They call its helpers from outside, for which these are public.
  std::function<BodyHandle(PhysicsWorldTest&)> makeTrigger;
  std::function<BodyHandle(PhysicsWorldTest&)> makeMover;  // starts at x = -4
  bool kinematic;  // moved with MoveKinematic, else by its velocity
};
// Test listings show the case's name, not its bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class TriggerCrossing : public PhysicsWorldTest, public ::testing::WithParamInterface<CrossingCase> {};

// Both ways of moving cover 0.08 m a step: 4 m/s times 0.02 s, or a new target that far along. The
// same enter and exit steps can therefore be expected of each case.
TEST_P(TriggerCrossing, EntersOnceAndExitsOnce) {
  const CrossingCase& c = GetParam();
  BodyHandle trigger = c.makeTrigger(*this);
  BodyHandle mover = c.makeMover(*this);
  if (!c.kinematic) world.SetLinearVelocity(mover, {4.f, 0.f, 0.f});
  int enterStep = -1, exitStep = -1;
  for (int i = 1; i <= 100; ++i) {
    if (c.kinematic) world.MoveKinematic(mover, {-4.f + 0.08f * i, 0.f, 0.f}, glm::quat(1, 0, 0, 0));
    // Events from this index on belong to step i, which is how each one gets its step number.
    std::size_t before = events.size();
    Steps(1);
    for (std::size_t k = before; k < events.size(); ++k) {
      if (events[k].type == PhysicsEventType::TriggerEnter) enterStep = i;
      if (events[k].type == PhysicsEventType::TriggerExit) exitStep = i;
    }
  }
  // Counts first: a pair that flickered in and out would show here, and the access to element 0
  // below needs one event.
  ASSERT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
  ASSERT_EQ(OfType(PhysicsEventType::TriggerExit).size(), 1u);
  const PhysicsEvent enter = OfType(PhysicsEventType::TriggerEnter)[0];
  const PhysicsEvent exit = OfType(PhysicsEventType::TriggerExit)[0];
  // Either side may carry the trigger shape; the pair is what matters.
  bool triggerIsA = enter.a.body == trigger;
  EXPECT_TRUE(triggerIsA ? enter.b.body == mover : (enter.a.body == mover && enter.b.body == trigger));
  // The exit must list the two sides in the same order as the enter did.
  EXPECT_EQ(exit.a.body, enter.a.body);
  EXPECT_EQ(exit.b.body, enter.b.body);
  // Mover's half width 0.5, trigger half width 1: they overlap for |x| < 1.5,
  // i.e. from step ~32 to ~68 (one step of lag allowed).
  EXPECT_NEAR(enterStep, 32, 2);
  // It passes 1.5 at i = 68.75, so step 69 is the first outside.
  EXPECT_NEAR(exitStep, 69, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerCrossing,
    ::testing::Values(
        CrossingCase{"DynamicThroughStaticTrigger",
                     [](PhysicsWorldTest& t) { return t.Static(Box({1, 1, 1}, {}, true), {0, 0, 0}); },
                     [](PhysicsWorldTest& t) { return t.Dynamic(Box({0.5f, 0.5f, 0.5f}), {-4, 0, 0}, 1.f, false); },
                     false},
        CrossingCase{"KinematicThroughStaticTrigger",
                     [](PhysicsWorldTest& t) { return t.Static(Box({1, 1, 1}, {}, true), {0, 0, 0}); },
                     [](PhysicsWorldTest& t) { return t.Kinematic(Box({0.5f, 0.5f, 0.5f}), {-4, 0, 0}); }, true},
        CrossingCase{"KinematicTriggerOverStaticSolid",
                     [](PhysicsWorldTest& t) { return t.Static(Box({1, 1, 1}), {0, 0, 0}); },
                     [](PhysicsWorldTest& t) { return t.Kinematic(Box({0.5f, 0.5f, 0.5f}, {}, true), {-4, 0, 0}); },
                     true},
        CrossingCase{"SphereThroughTriggerOnDynamicBody",
                     [](PhysicsWorldTest& t) {
                       BodyHandle b = t.Dynamic(Box({1, 1, 1}, {}, true), {0, 0, 0}, 5.f, false);
                       return b;
                     },
                     [](PhysicsWorldTest& t) { return t.Dynamic(Sphere(0.5f), {-4, 0, 0}, 1.f, false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, TriggerEventsCarryUserDataOfBothSides) {
  // Just the addresses are used, as distinct markers to be handed back; the values are not read.
  int triggerTag = 0, shapeTag = 0, visitorTag = 0;
  BodyDesc t;
  ShapeDesc zone = Box({1, 1, 1}, {}, true);
  zone.user = &shapeTag;
  zone.userId = 77;
  // The post spans y from -3.2 to -2.8 and does not reach the visitor at the origin. It takes
  // shape index 0, so the zone is shape 1, and an event that named the first shape by default
  // would be caught.
  t.shapes = {Box({0.2f, 0.2f, 0.2f}, {0, -3, 0}), zone};  // a solid post below and the zone
  t.user = &triggerTag;
  t.userId = 7;
  BodyHandle trig = world.CreateBody(t);
  BodyDesc v;
  v.shapes = {Sphere(0.3f)};
  v.mass = 1.f;
  v.useGravity = false;
  v.user = &visitorTag;
  v.userId = 9;
  world.CreateBody(v);
  Steps(1);
  auto enters = OfType(PhysicsEventType::TriggerEnter);
  ASSERT_EQ(enters.size(), 1u);
  // The trigger's side is expected as a and the visitor as b, each with the data of its own body
  // and shape.
  EXPECT_EQ(enters[0].a.body, trig);
  EXPECT_EQ(enters[0].a.shape, 1);
  EXPECT_EQ(enters[0].a.bodyUser, &triggerTag);
  EXPECT_EQ(enters[0].a.bodyUserId, 7u);
  EXPECT_EQ(enters[0].a.shapeUser, &shapeTag);
  EXPECT_EQ(enters[0].a.shapeUserId, 77u);
  EXPECT_EQ(enters[0].b.bodyUser, &visitorTag);
  EXPECT_EQ(enters[0].b.bodyUserId, 9u);
  EXPECT_EQ(enters[0].b.shape, 0);
}

// A body sits inside a trigger; something is switched off or removed.
struct RemovalCase {
  const char* name;
  std::function<void(PhysicsWorld&, BodyHandle trigger, BodyHandle visitor)> remove;
  // Gets the same handles as the removal, so it works just where the body and the shape still
  // exist.
  std::function<void(PhysicsWorld&, BodyHandle trigger, BodyHandle visitor)> restore;  // null: cannot come back
};

class TriggerRemoval : public PhysicsWorldTest, public ::testing::WithParamInterface<RemovalCase> {};

// The exit has to be raised by the removing call itself. A further five steps must then stay
// silent, and undoing the removal must give one new enter, since the visitor has been inside all
// along.
TEST_P(TriggerRemoval, ExitComesAtRemovalAndOnlyOnce) {
  const RemovalCase& c = GetParam();
  BodyHandle trigger = Static(Box({2, 2, 2}, {}, true), {0, 0, 0}, 1);
  BodyHandle visitor = Dynamic(Box({0.5f, 0.5f, 0.5f}), {0, 0, 0}, 1.f, false, 2);
  Steps(3);
  ASSERT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
  // Drops the enter, so that the list holds nothing but what comes after the removal.
  events.clear();

  c.remove(world, trigger, visitor);
  auto now = world.DrainEvents();  // no step needed
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].type, PhysicsEventType::TriggerExit);
  EXPECT_EQ(now[0].a.bodyUserId, 1u);
  EXPECT_EQ(now[0].b.bodyUserId, 2u);  // still known after the body is gone
  Steps(5);
  EXPECT_TRUE(events.empty());

  if (c.restore) {
    c.restore(world, trigger, visitor);
    Steps(2);
    // One enter in two steps: the overlap starts afresh and is not reported again while it lasts.
    EXPECT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
    EXPECT_TRUE(OfType(PhysicsEventType::TriggerExit).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Removals, TriggerRemoval,
    ::testing::Values(
        RemovalCase{"DisableVisitor", [](PhysicsWorld& w, BodyHandle, BodyHandle v) { w.SetEnabled(v, false); },
                    [](PhysicsWorld& w, BodyHandle, BodyHandle v) { w.SetEnabled(v, true); }},
        RemovalCase{"DestroyVisitor", [](PhysicsWorld& w, BodyHandle, BodyHandle v) { w.DestroyBody(v); }, nullptr},
        RemovalCase{"DisableTriggerBody", [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.SetEnabled(t, false); },
                    [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.SetEnabled(t, true); }},
        RemovalCase{"DisableTriggerShape",
                    [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.SetShapeEnabled(t, 0, false); },
                    [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.SetShapeEnabled(t, 0, true); }},
        RemovalCase{"RemoveTriggerShape", [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.RemoveShape(t, 0); },
                    nullptr},
        RemovalCase{"DestroyTriggerBody", [](PhysicsWorld& w, BodyHandle t, BodyHandle) { w.DestroyBody(t); },
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A body with two solid shapes in one trigger counts as one visitor: one enter, and no exit while
// either shape is inside.
TEST_F(PhysicsWorldTest, RemovingTheLastSolidShapeExitsInTheNextStep) {
  Static(Box({2, 2, 2}, {}, true), {0, 0, 0});
  BodyDesc d;
  d.shapes = {Box({0.3f, 0.3f, 0.3f}), Box({0.3f, 0.3f, 0.3f}, {0.5f, 0, 0})};
  d.mass = 1.f;
  d.useGravity = false;
  BodyHandle visitor = world.CreateBody(d);
  Steps(2);
  ASSERT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
  world.RemoveShape(visitor, 0);
  Steps(2);
  EXPECT_TRUE(OfType(PhysicsEventType::TriggerExit).empty()) << "the other shape is still inside";
  // Index 1 still names the second box after shape 0 was removed; the indexes do not move up.
  world.RemoveShape(visitor, 1);
  // Unlike the removals in the suite above, this one raises nothing at the call. The body still
  // exists and the next step finds it outside.
  EXPECT_TRUE(world.DrainEvents().empty());
  Steps(1);
  EXPECT_EQ(OfType(PhysicsEventType::TriggerExit).size(), 1u);
}

// Two overlaps that must stay silent: a static solid in a static trigger, and one trigger in
// another. The second trigger covers x from 1.1 to 1.9, clear of the solid, which ends at 0.5.
TEST_F(PhysicsWorldTest, NoTriggerEventsBetweenTriggersOrStaticBodies) {
  Static(Box({2, 2, 2}, {}, true), {0, 0, 0});
  Static(Box({0.5f, 0.5f, 0.5f}), {0, 0, 0});                      // static solid inside a static trigger
  Dynamic(Box({0.4f, 0.4f, 0.4f}, {}, true), {1.5f, 0, 0}, 1.f, false);  // a trigger-only body inside it
  Steps(5);
  EXPECT_TRUE(events.empty());
}

// A body asleep may no longer be tested for contacts, and that must not be taken for leaving.
TEST_F(PhysicsWorldTest, SleepingBodyStaysInsideItsTrigger) {
  Ground();
  Static(Box({2, 2, 2}, {}, true), {0, 1, 0});
  BodyHandle box = Dynamic(Box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
  Steps(2);
  world.Sleep(box);
  Steps(20);
  // Confirms that the 20 steps ran with the body asleep; otherwise the missing exit would prove
  // nothing.
  EXPECT_TRUE(world.IsSleeping(box));
  EXPECT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
  EXPECT_TRUE(OfType(PhysicsEventType::TriggerExit).empty());
}

// Neither body is dynamic, so nothing moves by itself. The new pose alone has to bring out the
// overlap in the next step.
TEST_F(PhysicsWorldTest, TeleportingAStaticTriggerOntoABodyEnters) {
  BodyHandle trigger = Static(Box({1, 1, 1}, {}, true), {20, 0, 0});
  Kinematic(Box({0.5f, 0.5f, 0.5f}), {0, 0, 0});
  Steps(3);
  EXPECT_TRUE(events.empty());
  world.SetPose(trigger, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Steps(1);
  EXPECT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
}

// --- body rules -----------------------------------------------------------------

struct DragCase {
  float drag;
  float angularDrag;
};

class DragRule : public PhysicsWorldTest, public ::testing::WithParamInterface<DragCase> {};

// Each step multiplies the velocity by 1 - drag * dt. With drag 0.5 that is 0.99, and 25 steps
// take 10 m/s to about 7.78.
TEST_P(DragRule, VelocityScalesByOneMinusDragDtPerStep) {
  const DragCase c = GetParam();
  BodyHandle b = Dynamic(Sphere(0.5f), {0, 0, 0}, 1.f, false);
  world.SetDrag(b, c.drag);
  world.SetAngularDrag(b, c.angularDrag);
  world.SetLinearVelocity(b, {10.f, 0, 0});
  world.SetAngularVelocity(b, {0, 4.f, 0});
  const int n = 25;
  Steps(n);
  // Clamped at zero: drag 80 gives 1 - 1.6 = -0.6, which would otherwise turn the motion round in
  // each step.
  float k = std::pow(std::max(0.f, 1.f - c.drag * kDt), float(n));
  float ka = std::pow(std::max(0.f, 1.f - c.angularDrag * kDt), float(n));
  EXPECT_NEAR(world.LinearVelocity(b).x, 10.f * k, 1e-3f);
  EXPECT_NEAR(world.AngularVelocity(b).y, 4.f * ka, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Values, DragRule,
                         ::testing::Values(DragCase{0.f, 0.f}, DragCase{0.5f, 0.05f}, DragCase{3.f, 10.f},
                                           DragCase{80.f, 200.f}));  // drag·dt > 1 stops it dead

struct FreezeCase {
  const char* name;
  glm::bvec3 position, rotation;
  glm::vec3 impulse, impulseOffset;  // applied at the body's centre + offset
  glm::bvec3 expectStill;            // position axes that must not change
  glm::bvec3 expectNoSpin;           // angular axes that must stay at zero
};

class FreezeRule : public PhysicsWorldTest, public ::testing::WithParamInterface<FreezeCase> {};

// An impulse and gravity act on a body with some axes frozen. The frozen ones must hold to float
// precision, which rules out a slow drift that is corrected afterwards.
TEST_P(FreezeRule, FrozenAxesDoNotMove) {
  const FreezeCase c = GetParam();
  BodyHandle b = Dynamic(Box({0.5f, 0.5f, 0.5f}), {0, 5, 0}, 2.f, true);
  world.SetFreeze(b, c.position, c.rotation);
  // The offset is added to the body's position, as the point is in world space. An impulse along Z
  // at (0.4, 0.4, 0) turns the body about X and Y, so the rotation cases have a spin to suppress.
  world.AddForceAtPosition(b, c.impulse, glm::vec3(0, 5, 0) + c.impulseOffset, ForceMode::Impulse);
  Steps(20);
  glm::vec3 p = world.Position(b), start(0, 5, 0);
  glm::vec3 w = world.AngularVelocity(b);
  for (int i = 0; i < 3; ++i) {
    if (c.expectStill[i]) {
      EXPECT_FLOAT_EQ(p[i], start[i]) << "axis " << i;
    }
    if (c.expectNoSpin[i]) {
      EXPECT_FLOAT_EQ(w[i], 0.f) << "axis " << i;
    }
  }
  // The free axes did move, or the case proves nothing.
  for (int i = 0; i < 3; ++i) {
    // Gravity moves Y in every case, hence the i == 1. Another free axis is expected to move where
    // the impulse has a part along it.
    if (!c.position[i] && (c.impulse[i] != 0.f || i == 1)) {
      EXPECT_NE(p[i], start[i]) << "free axis " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeRule,
    ::testing::Values(
        FreezeCase{"FreezeYHoldsAgainstGravity", {false, true, false}, {false, false, false}, {3, 0, 0}, {0, 0, 0},
                   {false, true, false}, {false, false, false}},
        FreezeCase{"FreezeXIgnoresPush", {true, false, false}, {false, false, false}, {3, 0, 0}, {0, 0, 0},
                   {true, false, false}, {false, false, false}},
        FreezeCase{"FreezeRotationAllNoSpin", {false, false, false}, {true, true, true}, {0, 0, 3}, {0.4f, 0.4f, 0},
                   {false, false, false}, {true, true, true}},
        FreezeCase{"FreezeRotationYOnly", {false, false, false}, {false, true, false}, {0, 0, 3}, {0.4f, 0.4f, 0},
                   {false, false, false}, {false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
  ForceMode mode;
  float expectedVelocity;  // after one step of a 2 kg body given 10 units along +X
};

class ForceModes : public PhysicsWorldTest, public ::testing::WithParamInterface<ForceCase> {};

// Mass divides Force and Impulse, and the time step scales Force and Acceleration. For 10 units on
// 2 kg that gives 0.1, 0.2, 5 and 10 m/s, four different results, so a mix-up of modes cannot
// pass.
TEST_P(ForceModes, OneStepVelocity) {
  BodyHandle b = Dynamic(Sphere(0.5f), {0, 0, 0}, 2.f, false);
  world.AddForce(b, {10.f, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(world.LinearVelocity(b).x, GetParam().expectedVelocity, 1e-4f);
  Steps(1);  // forces last one step only; the others were one-off changes
  EXPECT_NEAR(world.LinearVelocity(b).x, GetParam().expectedVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.f / 2.f * kDt},
                                           ForceCase{ForceMode::Acceleration, 10.f * kDt},
                                           ForceCase{ForceMode::Impulse, 10.f / 2.f},
                                           ForceCase{ForceMode::VelocityChange, 10.f}));

TEST_F(PhysicsWorldTest, KinematicAndStaticBodiesIgnoreForcesAndGravity) {
  BodyHandle k = Kinematic(Box({0.5f, 0.5f, 0.5f}), {0, 3, 0});
  BodyHandle s = Static(Box({0.5f, 0.5f, 0.5f}), {3, 3, 0});
  // An impulse of 100 would throw a dynamic body off at once. The positions are compared exactly,
  // so even a tiny shift fails.
  world.AddForce(k, {0, 100, 0}, ForceMode::Impulse);
  world.SetLinearVelocity(s, {1, 0, 0});
  Steps(10);
  EXPECT_EQ(world.Position(k), glm::vec3(0, 3, 0));
  EXPECT_EQ(world.Position(s), glm::vec3(3, 3, 0));
}

TEST_F(PhysicsWorldTest, SleepAndWake) {
  BodyHandle b = Dynamic(Sphere(0.5f), {0, 10, 0});
  world.Sleep(b);
  Steps(10);
  EXPECT_TRUE(world.IsSleeping(b));
  EXPECT_FLOAT_EQ(world.Position(b).y, 10.f);
  world.WakeUp(b);
  // Ten steps of falling cover about 0.22 m, enough to get below 9.9.
  Steps(10);
  EXPECT_FALSE(world.IsSleeping(b));
  EXPECT_LT(world.Position(b).y, 9.9f);
}

TEST_F(PhysicsWorldTest, TeleportMovesBodyAndCollidersWithOffsetCentreOfMass) {
  BodyDesc d;
  d.shapes = {Box({0.5f, 0.5f, 0.5f}, {0, 2, 0})};  // collider 2 m above the origin
  d.mass = 1.f;
  d.useGravity = false;
  // Set apart from both the origin and the collider's centre, so that a pose applied to the wrong
  // one of the three would show.
  d.centerOfMass = {0, 1.5f, 0};
  BodyHandle b = world.CreateBody(d);
  glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));  // collider now at -X of the origin
  world.SetPose(b, {10, 0, 0}, turn);
  // Position gives the body's origin. Were the centre of mass reported instead, it would be 1.5 m
  // off after the turn.
  EXPECT_NEAR(glm::length(world.Position(b) - glm::vec3(10, 0, 0)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::dot(world.Rotation(b), turn), 1.f, 1e-5f);
  // The turn takes the collider's offset from (0, 2, 0) to (-2, 0, 0), so the box is centred at x
  // = 8 with its top at 0.5.
  auto hit = world.Raycast({8, 10, 0}, {0, -1, 0}, 20.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, b);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

// --- layers ---------------------------------------------------------------------

struct LayerCase {
  int boxLayer;
  bool collideWithGround;
};

class LayerMatrix : public PhysicsWorldTest, public ::testing::WithParamInterface<LayerCase> {};

// Each pair is set with the ground's layer first and read the other way round. The cases include a
// layer paired with itself and the highest layer, 31.
TEST_P(LayerMatrix, DecidesWhetherABoxRestsOrFallsThrough) {
  const LayerCase c = GetParam();
  Ground(3);
  world.SetLayerCollision(3, c.boxLayer, c.collideWithGround);
  EXPECT_EQ(world.GetLayerCollision(c.boxLayer, 3), c.collideWithGround);
  BodyHandle box = Dynamic(Box({0.5f, 0.5f, 0.5f}), {0, 1, 0});
  world.SetLayer(box, c.boxLayer);
  // Within this second a box that is let through falls about 5 m, while one that collides drops
  // 0.5 m and rests.
  Steps(50);
  if (c.collideWithGround)
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.05f);
  else
    EXPECT_LT(world.Position(box).y, -1.f);
  // A ray cast with the box's layer mask sees the ground exactly when the box does.
  EXPECT_EQ(world.Raycast({3, 5, 0}, {0, -1, 0}, 20.f, world.LayerCollisionMask(c.boxLayer)).has_value(),
            c.collideWithGround);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{0, true}, LayerCase{0, false}, LayerCase{3, true},
                                           LayerCase{3, false}, LayerCase{31, false}));

TEST_F(PhysicsWorldTest, ChangingTheMatrixAppliesToBodiesAlreadyResting) {
  Ground(0);
  BodyHandle box = Dynamic(Box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
  BodyDesc zone;
  zone.shapes = {Box({1, 1, 1}, {}, true)};
  zone.position = {0, 0.5f, 0};
  // The zone has a layer of its own while ground and box share layer 0, so each of the two
  // contacts can be switched off separately.
  zone.layer = 5;
  world.CreateBody(zone);
  Steps(10);
  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.05f);
  ASSERT_EQ(OfType(PhysicsEventType::TriggerEnter).size(), 1u);
  // Ends the overlap although nothing has moved; the exit must come with the next step.
  world.SetLayerCollision(0, 5, false);
  Steps(1);
  EXPECT_EQ(OfType(PhysicsEventType::TriggerExit).size(), 1u);
  // Layer 0 against itself is the contact between box and ground. The box has been resting on it
  // and must start to fall without being touched.
  world.SetLayerCollision(0, 0, false);
  Steps(30);
  EXPECT_LT(world.Position(box).y, 0.f);
}

TEST_F(PhysicsWorldTest, BadLayersAreReportedAndIgnored) {
  // Earlier messages are cleared, so the one looked for below comes from this test.
  Debug::ClearCaptured();
  world.SetLayerCollision(0, 32, false);
  // The bad index must not be cut down to a valid one: layer 31 still collides.
  EXPECT_TRUE(world.GetLayerCollision(0, 31));
  EXPECT_TRUE(Debug::EngineLogContains("outside 0..31"));
}

// --- collisions -------------------------------------------------------------------

TEST_F(PhysicsWorldTest, CollisionEnterReportsOtherBodyPointAndRelativeVelocity) {
  BodyHandle wall = Static(Box({0.5f, 5, 5}), {5, 0, 0}, 1);
  BodyHandle ball = Dynamic(Sphere(0.5f), {0, 0, 0}, 1.f, false, 2);
  world.SetLinearVelocity(ball, {6, 0, 0});
  // The ball touches when its centre is at x = 4, after about 34 steps at 0.12 m each.
  Steps(60);  // hits, bounces or rests: one enter only
  auto hits = OfType(PhysicsEventType::CollisionEnter);
  ASSERT_EQ(hits.size(), 1u);
  const PhysicsEvent& e = hits[0];
  bool ballIsA = e.a.body == ball;
  EXPECT_EQ(ballIsA ? e.b.body : e.a.body, wall);
  // The relative velocity is that of a less that of b, and which body becomes a is left open, so
  // the sign is turned to the ball's view. It must be the 6 m/s from before the impact.
  glm::vec3 rel = ballIsA ? e.relativeVelocity : -e.relativeVelocity;  // ball relative to wall
  EXPECT_NEAR(rel.x, 6.f, 0.05f);
  // The wall's near face is at 5 - 0.5.
  EXPECT_NEAR(e.point.x, 4.5f, 0.05f);
  // The normal points towards a: back along -X when that is the ball, along +X when it is the
  // wall.
  glm::vec3 towardsA = ballIsA ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);
  EXPECT_GT(glm::dot(e.normal, towardsA), 0.99f);
}

TEST_F(PhysicsWorldTest, HeadOnRelativeVelocityIsTheDifference) {
  BodyHandle a = Dynamic(Sphere(0.5f), {-3, 0, 0}, 1.f, false);
  BodyHandle b = Dynamic(Sphere(0.5f), {3, 0, 0}, 1.f, false);
  world.SetLinearVelocity(a, {5, 0, 0});
  world.SetLinearVelocity(b, {-2, 0, 0});
  Steps(60);
  auto hits = OfType(PhysicsEventType::CollisionEnter);
  ASSERT_EQ(hits.size(), 1u);
  float sign = hits[0].a.body == a ? 1.f : -1.f;
  // 5 - (-2) = 7, the speed at which the two approach each other.
  EXPECT_NEAR(sign * hits[0].relativeVelocity.x, 7.f, 0.05f);
}

// The mover passes right through the static box, from -4 to 4, and no event comes. A pair of
// solids needs a dynamic body to collide, unlike a trigger, which a kinematic mover does set off.
TEST_F(PhysicsWorldTest, KinematicAgainstStaticIsNoCollision) {
  Static(Box({1, 1, 1}), {0, 0, 0});
  BodyHandle k = Kinematic(Box({0.5f, 0.5f, 0.5f}), {-4, 0, 0});
  for (int i = 1; i <= 100; ++i) {
    world.MoveKinematic(k, {-4.f + 0.08f * i, 0, 0}, glm::quat(1, 0, 0, 0));
    Steps(1);
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsWorldTest, KinematicMoverPushesDynamicBodies) {
  Ground();
  BodyHandle crate = Dynamic(Box({0.4f, 0.4f, 0.4f}), {0, 0.4f, 0});
  BodyHandle pusher = Kinematic(Box({0.5f, 0.5f, 0.5f}), {-2, 0.5f, 0});
  for (int i = 1; i <= 100; ++i) {
    // A target 0.04 m further on for each step makes the pusher move at 2 m/s, and the crate is
    // driven by that speed.
    world.MoveKinematic(pusher, {-2.f + 0.04f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    Steps(1);
  }
  EXPECT_GT(world.Position(crate).x, 0.8f);
  int pusherHits = 0;
  // The crate also reports its contact with the ground, so just the events that involve the pusher
  // are counted.
  for (const auto& e : OfType(PhysicsEventType::CollisionEnter)) pusherHits += e.a.body == pusher || e.b.body == pusher;
  EXPECT_GE(pusherHits, 1);
}

// --- queries ------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, RaycastFindsNearestSolidShapeAndSkipsWhatItShould) {
  BodyDesc d;
  d.shapes = {Box({0.5f, 0.5f, 0.5f}, {0, 0, 0}), Box({0.5f, 0.5f, 0.5f}, {0, 0, 3})};
  d.position = {0, 0, -10};
  d.userId = 42;
  BodyHandle twoBoxes = world.CreateBody(d);
  // This trigger, and the disabled box behind it, both lie in front of the two boxes; the ray has
  // to pass through them.
  BodyHandle zone = Static(Box({1, 1, 1}, {}, true), {0, 0, -3});
  BodyHandle hidden = Static(Box({0.5f, 0.5f, 0.5f}), {0, 0, -5});
  world.SetEnabled(hidden, false);

  auto hit = world.Raycast({0, 0, 0}, {0, 0, -2}, 100.f);  // direction need not be unit length
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, twoBoxes);
  EXPECT_EQ(hit->shape, 1);  // the box at z = -7 is met first
  EXPECT_EQ(hit->userId, 42u);
  // The near face is at z = -7 + 0.5. The distance is in metres and does not shrink with a
  // direction of length 2.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, 1.f, 1e-4f);

  auto withTriggers = world.Raycast({0, 0, 0}, {0, 0, -1}, 100.f, ~0u, true);
  ASSERT_TRUE(withTriggers.has_value());
  EXPECT_EQ(withTriggers->body, zone);
  // The length of 6 ends half a metre before the face at 6.5.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 6.f).has_value());   // too short
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100.f, 0u).has_value());  // masked out
  // A direction of zero length gives no hit instead of an invalid one.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100.f).has_value());
}

// A destroyed body's slot is used again, so the index alone cannot tell the old handle from the
// new one. Calls with the old handle must neither reach the new body nor stop the program.
TEST_F(PhysicsWorldTest, StaleHandlesAreHarmlessAndLoggedOnce) {
  Debug::ClearCaptured();
  BodyHandle b = Dynamic(Sphere(0.5f), {0, 0, 0});
  world.DestroyBody(b);
  BodyHandle reused = Dynamic(Sphere(0.5f), {1, 0, 0});
  EXPECT_EQ(reused.index, b.index);
  EXPECT_FALSE(world.IsAlive(b));
  world.SetLinearVelocity(b, {1, 0, 0});
  world.DestroyBody(b);
  // A dead handle yields the zero vector. The new body stands at x = 1, so its position cannot be
  // mistaken for that.
  EXPECT_EQ(world.Position(b), glm::vec3(0.f));
  EXPECT_TRUE(world.IsAlive(reused));
  EXPECT_EQ(world.Position(reused), glm::vec3(1, 0, 0));
  int lines = 0;
  for (const auto& l : Debug::EngineLines()) lines += l.find("does not exist") != std::string::npos;
  // Several calls above used the dead handle, and the message must appear once for all of them.
  EXPECT_EQ(lines, 1);
}

TEST_F(PhysicsWorldTest, StaticMeshShapeCarriesBodies) {
  ShapeDesc mesh;
  mesh.type = ShapeType::Mesh;
  mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Two triangles that form a square of 20 m, both wound so that their normals point up, to the
  // side the ball lands on.
  mesh.indices = {0, 2, 1, 0, 3, 2};
  Static(mesh, {0, 0, 0});
  BodyHandle ball = Dynamic(Sphere(0.5f), {0, 3, 0});
  Steps(100);
  EXPECT_NEAR(world.Position(ball).y, 0.5f, 0.05f);
  // The ball comes down on the diagonal the two triangles share, and still the contact is reported
  // once for the pair of bodies.
  EXPECT_EQ(OfType(PhysicsEventType::CollisionEnter).size(), 1u);
}

}  // namespace
}  // namespace eng
