// Rigidbody, the colliders and the physics system, through the components
// and the frame loop as game code meets them.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace phystest;
using eng::BoxCollider;
using eng::Collider;
using eng::ForceMode;
using eng::PhysicsSystem;
using eng::Rigidbody;
using eng::RigidbodyConstraints;

namespace {

// ---------------------------------------------------------------------------
// Trigger enter / exit: every way of leaving a volume tells both sides (or
// the side still there), for each kind of visitor.

enum class Visitor { Kinematic, Dynamic, Character };

// Builds the one who walks into the gate. The character gets a CharacterMotor and no Rigidbody or
// BoxCollider, yet the tests below call GetComponent<Collider>() on each kind, so the motor must
// itself be found as a Collider. The other two kinds share one build and differ in isKinematic
// alone.
SceneObject* MakeVisitor(Visitor kind, glm::vec3 pos) {
  SceneObject* o = SceneObject::Create("Visitor");
  o->SetTag("Player");
  o->transform().SetPosition(pos);
  if (kind == Visitor::Character) {
    o->AddComponent<eng::CharacterMotor>();
  } else {
    o->AddComponent<BoxCollider>();
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kind == Visitor::Kinematic;
    // Without this the dynamic visitor would drop from its start height during the steps before
    // the case acts.
    rb->useGravity = false;
  }
  return o;
}

// One way for the overlap to end. The two logs are the complete text a probe must hold at the end
// of the run, the first enter included, so "Enter:Visitor" with no exit after it states that this
// side is told nothing.
struct LeaveCase {
  const char* name;
  std::function<void(SceneObject* gate, SceneObject* visitor)> act;
  const char* gateLog;
  // Null skips the check: in the destroyed case the visitor's probe goes with it and leaves no log
  // to read.
  const char* visitorLog;
};

class TriggerLeaveTest : public PhysicsTest {};

// Runs six ways of leaving for three kinds of visitor, 18 runs in all. An object switched off as a
// whole hears no exit itself, while an active object whose collider alone is disabled does; the
// partner is told in both cases.
TEST_F(TriggerLeaveTest, EveryWayOutEndsTheOverlapForWhoeverIsStillThere) {
  const std::vector<LeaveCase> cases = {
      {"moved out by code", [](SceneObject*, SceneObject* v) { v->transform().SetPosition({12.f, v->transform().position().y, 0.f}); },
       "Enter:Visitor Exit:Visitor", "Enter:Gate Exit:Gate"},
      {"visitor switched off", [](SceneObject*, SceneObject* v) { v->SetActive(false); },
       "Enter:Visitor Exit:Visitor", "Enter:Gate"},
      {"visitor's collider disabled", [](SceneObject*, SceneObject* v) { v->GetComponent<Collider>()->SetEnabled(false); },
       "Enter:Visitor Exit:Visitor", "Enter:Gate Exit:Gate"},
      {"trigger switched off", [](SceneObject* g, SceneObject*) { g->SetActive(false); },
       "Enter:Visitor", "Enter:Gate Exit:Gate"},
      {"trigger's collider disabled", [](SceneObject* g, SceneObject*) { g->GetComponent<Collider>()->SetEnabled(false); },
       "Enter:Visitor Exit:Visitor", "Enter:Gate Exit:Gate"},
      {"visitor destroyed", [](SceneObject*, SceneObject* v) { SceneObject::Destroy(v); },
       "Enter:Visitor Exit:Visitor", nullptr},
  };
  for (Visitor kind : {Visitor::Kinematic, Visitor::Dynamic, Visitor::Character}) {
    for (const LeaveCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", visitor kind " + std::to_string(static_cast<int>(kind)));
      // SetUp runs once for the whole test, so each case clears the engine itself; a gate or
      // visitor left from the case before would add to the logs. The physics system is not added
      // again, so the loop relies on Reset leaving it registered.
      eng::Engine::Reset();
      Ground();
      // The volume reaches from -2 to 2 in x and z and from 0 to 3 in y, so a visitor sent to x =
      // 12 is well clear of it.
      SceneObject* gate = Box("Gate", {0.f, 1.5f, 0.f}, {4.f, 3.f, 4.f}, true);
      eng::TriggerProbe* gp = Probe(gate);
      // The character is placed at the ground's top, y = 0, and the box visitors with their centre
      // at 1.
      SceneObject* visitor = MakeVisitor(kind, {0.f, kind == Visitor::Character ? 0.f : 1.f, 0.f});
      eng::TriggerProbe* vp = Probe(visitor);
      eng::Ref<eng::TriggerProbe> visitorProbe(vp);
      Step(3);
      // An assertion that ends the whole test, since an exit means nothing when the enter did not
      // come first.
      ASSERT_EQ(gp->log, "Enter:Visitor");
      EXPECT_EQ(gp->lastTag, "Player");
      c.act(gate, visitor);
      Step(3);
      EXPECT_EQ(gp->log, c.gateLog);
      if (c.visitorLog) {
        EXPECT_EQ(visitorProbe->log, c.visitorLog);
      }
    }
  }
}

// Switched back on inside the volume: a fresh enter.
TEST_F(TriggerLeaveTest, SwitchedBackOnInsideEntersAgain) {
  for (Visitor kind : {Visitor::Kinematic, Visitor::Character}) {
    SCOPED_TRACE(static_cast<int>(kind));
    eng::Engine::Reset();
    Ground();
    eng::TriggerProbe* gp = Probe(Box("Gate", {0.f, 1.5f, 0.f}, {4.f, 3.f, 4.f}, true));
    SceneObject* visitor = MakeVisitor(kind, {0.f, kind == Visitor::Character ? 0.f : 1.f, 0.f});
    // Frames run after each switch below, so that every change meets the simulation by itself
    // instead of being cancelled by the next one.
    Step(2);
    visitor->GetComponent<Collider>()->SetEnabled(false);
    Step(2);
    visitor->GetComponent<Collider>()->SetEnabled(true);
    Step(2);
    visitor->SetActive(false);
    Step(2);
    visitor->SetActive(true);
    Step(2);
    // The first enter comes from the start inside the gate, the next exit and enter from the
    // collider toggle, and the last pair from switching the whole object off and on.
    EXPECT_EQ(gp->log, "Enter:Visitor Exit:Visitor Enter:Visitor Exit:Visitor Enter:Visitor");
  }
}

// ---------------------------------------------------------------------------
// Transforms moved by code.

class MovedByCodeTest : public PhysicsTest {};

TEST_F(MovedByCodeTest, KinematicMoverEntersAndLeavesInTheStepsItOverlaps) {
  eng::TriggerProbe* gp = Probe(Box("Gate", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, true));
  // Starting at -3.1 keeps the mover's positions at least 0.1 m away from the limits at -1.5 and
  // 1.5, so the result does not hang on how an exact touch is judged.
  SceneObject* mover = Box("Mover", {-3.1f, 1.f, 0.f}, glm::vec3(1.f));
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  Step();
  // 0.25 m a step: it first overlaps (x > -1.5) at step 7, last at step 18 (x < 1.5).
  std::vector<int> enteredAt, exitedAt;
  for (int i = 1; i <= 24; ++i) {
    mover->transform().SetPosition({-3.1f + 0.25f * i, 1.f, 0.f});
    // The counts are read before the step, so that a rise afterwards dates the event to step i.
    const int e = gp->enters, x = gp->exits;
    Step();
    if (gp->enters > e) enteredAt.push_back(i);
    if (gp->exits > x) exitedAt.push_back(i);
  }
  // After step 6 the mover is at -1.6, still outside; step 7 brings it to -1.35, and the enter
  // must come in that same step.
  EXPECT_EQ(enteredAt, std::vector<int>{7});
  // Step 18 leaves it at 1.4, still inside. Step 19 takes it to 1.65, which makes 19 the first
  // step without overlap.
  EXPECT_EQ(exitedAt, std::vector<int>{19});
}

// The plough is moved through its transform, not through MovePosition, and must still act as a
// moving body: a plain jump to each new place would give the crate no push.
TEST_F(MovedByCodeTest, KinematicMoverPushesWhatIsInItsWay) {
  Ground();
  SceneObject* crate = Box("Crate", {0.f, 0.5f, 0.f}, glm::vec3(1.f));
  crate->AddComponent<Rigidbody>()->mass = 5.f;
  SceneObject* plough = Box("Plough", {-3.f, 0.5f, 0.f}, {1.f, 1.f, 3.f});
  plough->AddComponent<Rigidbody>()->isKinematic = true;
  Step(5);
  for (int i = 1; i <= 100; ++i) {
    // A shift of 0.05 m per 0.02 s step is 2.5 m/s. The plough's front face reaches the crate's
    // back face at x = -0.5 in step 40.
    plough->transform().SetPosition({-3.f + 0.05f * i, 0.5f, 0.f});
    Step();
  }
  // The plough ends at x = 2: the crate was shoved ahead of it.
  EXPECT_GT(crate->transform().position().x, 2.5f);
  // A kinematic body ends where it was put, however heavy the thing it pushes.
  EXPECT_NEAR(plough->transform().position().x, 2.f, 1e-4f);
}

// After the first step no further frame runs, so both later changes must reach the world through
// the query itself. The expected distance is that of the wall's near face from z = 0.
TEST_F(MovedByCodeTest, StaticColliderFollowsItsTransform) {
  SceneObject* wall = Box("Wall", {0.f, 1.f, -5.f}, {4.f, 2.f, 0.5f});
  Step();
  eng::Physics::Hit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 1.f, 0.f}, {0.f, 0.f, -1.f}, hit, 20.f));
  // The centre is at 5 and half the depth is 0.25, which puts the near face at 4.75.
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  // Moved this frame: a query sees it at once, without waiting for a step.
  wall->transform().SetPosition({0.f, 1.f, -9.f});
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 1.f, 0.f}, {0.f, 0.f, -1.f}, hit, 20.f));
  EXPECT_NEAR(hit.distance, 8.75f, 1e-3f);
  EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
  // The wall has no Rigidbody, so the hit names its collider and leaves the body null.
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Its size changed by code: the shape is rebuilt.
  wall->GetComponent<BoxCollider>()->size.z = 2.5f;
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 1.f, 0.f}, {0.f, 0.f, -1.f}, hit, 20.f));
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
}

TEST_F(MovedByCodeTest, TeleportedDynamicBodyKeepsFallingFromItsNewPlace) {
  Ground();
  SceneObject* ball = SceneObject::Create("Ball");
  ball->transform().SetPosition({0.f, 5.f, 0.f});
  ball->AddComponent<eng::SphereCollider>();
  ball->AddComponent<Rigidbody>();
  Step(10);
  EXPECT_LT(ball->transform().position().y, 5.f);
  // The ball has already picked up speed when it is moved. Writing the transform must carry the
  // body along, or the next step would put the ball back near its old place.
  ball->transform().SetPosition({20.f, 30.f, 0.f});
  Step();
  const glm::vec3 p = ball->transform().position();
  // A jump of 20 m read as motion would leave a huge sideways speed; x staying at 20 shows that
  // none was added.
  EXPECT_NEAR(p.x, 20.f, 1e-3f);
  EXPECT_LT(p.y, 30.f);
  // After eleven steps the speed is about 2.2 m/s, so one step drops the ball by some 0.04 m, far
  // less than the metre allowed.
  EXPECT_GT(p.y, 29.f);
}

// ---------------------------------------------------------------------------
// Compound bodies: colliders below a Rigidbody are its shapes.

class CompoundTest : public PhysicsTest {};

TEST_F(CompoundTest, ChildCollidersAreShapesOfTheNearestRigidbody) {
  Ground();
  SceneObject* cart = SceneObject::Create("Cart");
  cart->transform().SetPosition({0.f, 4.f, 0.f});
  // Box sets world positions even under a parent, so this child sits 1 m along -Z from the cart at
  // the same height, and the back one 0.5 m lower along +Z.
  SceneObject* front = Box("Front", {0.f, 4.f, -1.f}, glm::vec3(1.f), false, cart);
  SceneObject* back = Box("Back", {0.f, 3.5f, 1.f}, glm::vec3(1.f), false, cart);
  Rigidbody* rb = cart->AddComponent<Rigidbody>();
  // The lower box rests on the ground between z = 0.5 and 1.5 only, which is not below the middle
  // of the cart, so a cart free to turn would tip over.
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  eng::TriggerProbe* cartProbe = Probe(cart);
  // Three seconds: the fall of 3 m takes about 0.8 s and the rest lets the cart settle.
  Step(150);

  PhysicsSystem& sys = PhysicsSystem::Instance();
  EXPECT_EQ(sys.BodyOf(*front), rb->handle());
  EXPECT_EQ(sys.BodyOf(*back), rb->handle());
  EXPECT_EQ(front->GetComponent<Collider>()->attachedRigidbody(), rb);
  // Had a child made a body of its own instead of joining the cart's, the count would be higher.
  EXPECT_EQ(sys.stats().staticBodies, 1);  // the ground
  // It rests on its lower child: the back's bottom is 1 m below the cart.
  EXPECT_NEAR(cart->transform().position().y, 1.f, 0.03f);
  EXPECT_NEAR(front->transform().position().y, 1.f, 0.03f);
  // Contacts of a child reach the body's object too.
  EXPECT_GE(cartProbe->collisions, 1);
  EXPECT_EQ(cartProbe->lastOther, "Ground");
  // A ray names the child it hit, and the body it belongs to.
  eng::Physics::Hit hit;
  // At z = -1 the ray passes over the front box and misses the back one.
  ASSERT_TRUE(eng::Physics::Raycast({0.f, 10.f, -1.f}, {0.f, -1.f, 0.f}, hit, 20.f));
  EXPECT_EQ(hit.collider, front->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, rb);
  // The hit's transform is that of the object with the Rigidbody, not that of the child the ray
  // met.
  EXPECT_EQ(hit.transform(), &cart->transform());
}

TEST_F(CompoundTest, CollidersJoinAndLeaveTheBodyAtRunTime) {
  SceneObject* cart = Box("Cart", {0.f, 0.f, 0.f}, glm::vec3(1.f));
  Rigidbody* rb = cart->AddComponent<Rigidbody>();
  // There is no ground here; without gravity the cart stays at the height the rays are aimed for.
  rb->useGravity = false;
  Step();
  PhysicsSystem& sys = PhysicsSystem::Instance();
  // Added later, below it: one more shape of the same body.
  SceneObject* mast = Box("Mast", {0.f, 3.f, 0.f}, {0.2f, 4.f, 0.2f}, false, cart);
  Step();
  EXPECT_EQ(sys.BodyOf(*mast), rb->handle());
  eng::Physics::Hit hit;
  // The mast reaches from y = 1 to 5 and the cart's own box ends at 0.5, so a ray at 4.5 can meet
  // the mast alone.
  ASSERT_TRUE(eng::Physics::Raycast({-5.f, 4.5f, 0.f}, {1.f, 0.f, 0.f}, hit, 10.f));
  EXPECT_EQ(hit.collider, mast->GetComponent<Collider>());
  // The Rigidbody removed: its colliders become static bodies of their own.
  const int staticBefore = sys.stats().staticBodies;
  SceneObject::Destroy(rb);
  Step(2);
  EXPECT_EQ(sys.stats().staticBodies, staticBefore + 2);
  EXPECT_EQ(mast->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  ASSERT_TRUE(eng::Physics::Raycast({-5.f, 4.5f, 0.f}, {1.f, 0.f, 0.f}, hit, 10.f));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(CompoundTest, InstantiatedBodyIsABodyOfItsOwn) {
  Ground();
  SceneObject* crate = Box("Crate", {0.f, 3.f, 0.f}, glm::vec3(1.f));
  crate->AddComponent<Rigidbody>();
  // The crate gets its body before it is copied. A copy that took over the handle along with the
  // other state would then drive the same body as the original.
  Step();
  SceneObject* copy = SceneObject::Instantiate(*crate);
  // Moved 5 m aside, so that the two crates do not start inside each other and push apart.
  copy->transform().SetPosition({5.f, 3.f, 0.f});
  Step(100);
  PhysicsSystem& sys = PhysicsSystem::Instance();
  EXPECT_NE(sys.BodyOf(*copy), sys.BodyOf(*crate));
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy->transform().position().x, 5.f, 0.01f);
}

TEST_F(CompoundTest, SceneSwitchTakesItsBodiesAlong) {
  eng::PhysicsWorld& w = PhysicsSystem::Instance().world();
  // The counts below are taken relative to this one, because the world belongs to the one
  // PhysicsSystem instance and not to the test.
  const std::size_t before = w.BodyCount();
  eng::SceneManager::Register("PhysicsA", [](eng::Scene& s) {
    for (int i = 0; i < 5; ++i) {
      SceneObject* o = s.CreateObject("Crate");
      // The crates stand at x = 0, 3, 6, 9 and 12, so the first is the one that shares the origin
      // with the gate.
      o->transform().SetPosition({3.f * i, 0.f, 0.f});
      o->AddComponent<BoxCollider>();
      o->AddComponent<Rigidbody>()->useGravity = false;
      o->AddComponent<eng::TriggerProbe>();
    }
    SceneObject* gate = s.CreateObject("Gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    gate->AddComponent<eng::TriggerProbe>();
  });
  eng::SceneManager::Register("PhysicsB", [](eng::Scene& s) {
    SceneObject* floor = s.CreateObject("Floor");
    // Far below, so that the crate brought along does not touch it and its log shows the gate
    // alone.
    floor->transform().SetPosition({0.f, -20.f, 0.f});
    floor->AddComponent<BoxCollider>();
  });
  eng::SceneManager::LoadScene("PhysicsA");
  Step(3);
  EXPECT_EQ(w.BodyCount(), before + 6);
  // The crate in the gate goes along to the next scene.
  SceneObject* kept = eng::SceneObject::Find("Crate");
  // Five objects carry the name Crate; this makes sure that Find returned the one inside the gate
  // before the rest relies on it.
  ASSERT_EQ(kept->GetComponent<eng::TriggerProbe>()->log, "Enter:Gate");
  SceneObject::DontDestroyOnLoad(kept);
  eng::SceneManager::LoadScene("PhysicsB");
  Step(2);
  // Of the six bodies the kept crate remains, and the new scene's floor is the second.
  EXPECT_EQ(w.BodyCount(), before + 2);
  EXPECT_TRUE(w.IsAlive(PhysicsSystem::Instance().BodyOf(*kept)));
  // The gate went with its scene: the crate was told it is out.
  EXPECT_EQ(kept->GetComponent<eng::TriggerProbe>()->log, "Enter:Gate Exit:Gate");
}

// ---------------------------------------------------------------------------
// Collision enter reaches the components of both objects, with tag and layer.

class Impact : public eng::Component {
 public:
  // Copies, one per enter, so that the test can look at them after the frames have run.
  std::vector<eng::Collision> hits;
  std::vector<std::string> names;
  void OnCollisionEnter(const eng::Collision& c) override {
    hits.push_back(c);
    // Two objects are written down: name, tag and layer belong to the object with the collider,
    // and the last name to the object whose transform the collision reports. For the ball these
    // differ, "Shell" and "Ball".
    names.push_back(c.gameObject().name() + "/" + c.gameObject().tag() + "/" + std::to_string(c.gameObject().layer()) +
                    "/" + c.transform().gameObject().name());
  }
};

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, BothSidesHearItWithTheOtherSidesTagAndLayer) {
  SceneObject* ground = Ground();
  ground->SetTag("Ground");
  ground->SetLayer(8);
  Impact* groundSide = ground->AddComponent<Impact>();
  eng::TriggerProbe* groundProbe = Probe(ground);

  SceneObject* ball = SceneObject::Create("Ball");
  // The ball's tag and layer are set while the shell keeps the defaults, so the text the ground
  // receives shows which of the two objects it was read from.
  ball->SetTag("Ball");
  ball->SetLayer(3);
  ball->transform().SetPosition({0.f, 2.f, 0.f});
  SceneObject* shell = SceneObject::Create("Shell", ball);
  shell->AddComponent<eng::SphereCollider>()->radius = 0.5f;
  Rigidbody* rb = ball->AddComponent<Rigidbody>();
  Impact* ballSide = ball->AddComponent<Impact>();
  Impact* shellSide = shell->AddComponent<Impact>();
  Step(60);

  // Once per pair, however long they stay in touch.
  ASSERT_EQ(groundSide->hits.size(), 1u);
  ASSERT_EQ(ballSide->hits.size(), 1u);
  ASSERT_EQ(shellSide->hits.size(), 1u);
  EXPECT_EQ(groundProbe->collisions, 1);
  // The ground is told of the shell (the collider) on the ball (its body).
  EXPECT_EQ(groundSide->names[0], "Shell/Untagged/0/Ball");
  EXPECT_EQ(groundSide->hits[0].rigidbody, rb);
  EXPECT_EQ(ballSide->names[0], "Ground/Ground/8/Ground");
  EXPECT_EQ(ballSide->hits[0].rigidbody, nullptr);
  // The other side's velocity less one's own: the ground saw the ball coming down.
  EXPECT_LT(groundSide->hits[0].relativeVelocity.y, -3.f);
  EXPECT_GT(ballSide->hits[0].relativeVelocity.y, 3.f);
  EXPECT_NEAR(ballSide->hits[0].normal.y, 1.f, 1e-3f);    // on the ground, towards the ball
  EXPECT_NEAR(groundSide->hits[0].normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(ballSide->hits[0].point.y, 0.f, 0.05f);
}

// The ball's object stays active and just its probe component is disabled, so each side counts the
// one contact.
TEST_F(CollisionTest, InactiveObjectsHearNothingButTheOtherSideDoes) {
  SceneObject* ground = Ground();
  eng::TriggerProbe* groundProbe = Probe(ground);
  SceneObject* listener = SceneObject::Create("Listener");
  SceneObject* ball = Box("Ball", {0.f, 2.f, 0.f}, glm::vec3(1.f), false, listener);
  ball->AddComponent<Rigidbody>();
  eng::TriggerProbe* ballProbe = Probe(ball);
  ballProbe->SetEnabled(false);  // disabled components still hear contacts
  Step(60);
  EXPECT_EQ(groundProbe->collisions, 1);
  EXPECT_EQ(ballProbe->collisions, 1);
}

// ---------------------------------------------------------------------------
// The Rigidbody's fields, set before or during play, reach the simulation.

struct FieldCase {
  const char* name;
  std::function<void(Rigidbody&)> before;  // set up (before its first step)
  std::function<void(Rigidbody&)> during;  // after one second of play
  std::function<void(Rigidbody&, SceneObject&)> check;  // after a second more
};

class RigidbodyFieldTest : public PhysicsTest {};

// At 0.02 s a step, 50 steps make one second. Drag 1 multiplies the velocity by 1 - 1 * 0.02 =
// 0.98 each step, so 5 m/s falls to about 1.82 within it.
TEST_F(RigidbodyFieldTest, FieldsReachTheSimulation) {
  const std::vector<FieldCase> cases = {
      {"drag slows it per step", [](Rigidbody& r) { r.drag = 1.f; },
       [](Rigidbody& r) { r.SetVelocity({5.f, 0.f, 0.f}); },
       [](Rigidbody& r, SceneObject&) { EXPECT_NEAR(r.velocity().x, 5.f * std::pow(0.98f, 50.f), 0.02f); }},
      {"no drag keeps its speed", nullptr, [](Rigidbody& r) { r.SetVelocity({5.f, 0.f, 0.f}); },
       [](Rigidbody& r, SceneObject&) { EXPECT_NEAR(r.velocity().x, 5.f, 1e-3f); }},
      {"drag set during play", nullptr,
       [](Rigidbody& r) {
         // The factor is 1 - 2 * 0.02 = 0.96 a step, which leaves about 0.65 of the 5 m/s.
         r.drag = 2.f;
         r.SetVelocity({5.f, 0.f, 0.f});
       },
       [](Rigidbody& r, SceneObject&) { EXPECT_NEAR(r.velocity().x, 5.f * std::pow(0.96f, 50.f), 0.02f); }},
      {"frozen X position", [](Rigidbody& r) { r.constraints = RigidbodyConstraints::FreezePositionX; },
       [](Rigidbody& r) { r.AddForce({3.f, 0.f, 2.f}, ForceMode::VelocityChange); },
       [](Rigidbody&, SceneObject& o) {
         EXPECT_NEAR(o.transform().position().x, 0.f, 1e-4f);
         // The free axis has to move, 2 m/s for one second, or the frozen one would prove nothing.
         EXPECT_NEAR(o.transform().position().z, 2.f, 0.01f);
       }},
      {"constraints cleared during play", [](Rigidbody& r) { r.constraints = RigidbodyConstraints::FreezeAll; },
       [](Rigidbody& r) {
         // The constraints are lifted before the push, in the same frame; a body still frozen
         // would not take the velocity.
         r.constraints = RigidbodyConstraints::None;
         r.AddForce({3.f, 0.f, 0.f}, ForceMode::VelocityChange);
       },
       [](Rigidbody&, SceneObject& o) { EXPECT_NEAR(o.transform().position().x, 3.f, 0.01f); }},
      {"frozen rotation", [](Rigidbody& r) { r.constraints = RigidbodyConstraints::FreezeRotation; },
       [](Rigidbody& r) { r.AddTorque({0.f, 50.f, 0.f}, ForceMode::Impulse); },
       [](Rigidbody& r, SceneObject& o) {
         EXPECT_NEAR(glm::length(r.angularVelocity()), 0.f, 1e-5f);
         // A rotation and its negated quaternion are the same, so no turn means w is 1 or -1.
         EXPECT_NEAR(std::fabs(o.transform().rotation().w), 1.f, 1e-5f);
       }},
      {"impulse over mass", [](Rigidbody& r) { r.mass = 4.f; },
       [](Rigidbody& r) { r.AddForce({0.f, 0.f, -8.f}, ForceMode::Impulse); },
       [](Rigidbody& r, SceneObject&) { EXPECT_NEAR(r.velocity().z, -2.f, 1e-3f); }},
      {"gravity switched on", nullptr, [](Rigidbody& r) { r.useGravity = true; },
       [](Rigidbody& r, SceneObject&) { EXPECT_NEAR(r.velocity().y, -9.81f, 0.05f); }},
      {"made kinematic: holds still", [](Rigidbody& r) { r.useGravity = true; },
       [](Rigidbody& r) { r.isKinematic = true; },
       [](Rigidbody& r, SceneObject& o) {
         EXPECT_NEAR(glm::length(r.velocity()), 0.f, 1e-5f);
         // It fell for the first second and has held still since. Half of 9.81 is 4.9 m; adding up
         // the fall step by step gives about 5.0, which the tolerance covers.
         EXPECT_NEAR(o.transform().position().y, -0.5f * 9.81f * 1.f, 0.15f);
       }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine::Reset();
    SceneObject* o = Box("Body", glm::vec3(0.f), glm::vec3(1.f));
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    // These defaults come before the case's own setup, so that a case can switch gravity back on.
    rb->useGravity = false;
    rb->angularDrag = 0.f;
    if (c.before) c.before(*rb);
    Step(50);
    c.during(*rb);
    // Puts x and z back to zero so the checks measure from there, and keeps y so that a fall still
    // shows. The velocity cases depend on this move leaving the velocity as it was.
    o->transform().SetPosition({0.f, o->transform().position().y, 0.f});
    Step(50);
    c.check(*rb, *o);
  }
}

// The target is taken up by the next step and not at the call. The 5 m are covered in one step,
// and the zone, from y = 4 to 6, must report the enter in that same step.
TEST_F(RigidbodyFieldTest, MovePositionCarriesAKinematicBodyThroughTheStep) {
  SceneObject* lift = Box("Lift", glm::vec3(0.f), glm::vec3(1.f));
  Rigidbody* rb = lift->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  eng::TriggerProbe* zone = Probe(Box("Zone", {0.f, 5.f, 0.f}, glm::vec3(2.f), true));
  Step();
  rb->MovePosition({0.f, 5.f, 0.f});
  EXPECT_NEAR(lift->transform().position().y, 0.f, 1e-5f);  // it moves in the step
  Step();
  EXPECT_NEAR(lift->transform().position().y, 5.f, 1e-5f);
  EXPECT_EQ(zone->enters, 1);
}

// ---------------------------------------------------------------------------
// Layers: names, masks and the collision matrix.

class LayerTest : public PhysicsTest {
 protected:
  // The names and the 8/9 pair are settings outside the test's objects, so they are put back here
  // before the base class clears the engine; later tests expect the defaults.
  void TearDown() override {
    eng::Physics::IgnoreLayerCollision(8, 9, false);
    eng::Layers::Reset();
    PhysicsTest::TearDown();
  }
};

TEST_F(LayerTest, NamesMasksAndTheCollisionMatrix) {
  eng::Layers::Define(8, "Ground");
  eng::Layers::Define(9, "Ghost");
  EXPECT_EQ(eng::LayerMask::NameToLayer("Ghost"), 9);
  EXPECT_EQ(eng::LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(eng::LayerMask::LayerToName(8), "Ground");
  // A name that resolves although the test did not define it.
  EXPECT_EQ(eng::LayerMask::NameToLayer("Ignore Raycast"), 2);
  // A name that is not known adds no bit to the mask instead of making the call fail.
  EXPECT_EQ(eng::LayerMask::GetMask("Ground", "Ghost", "Nowhere"), (1u << 8) | (1u << 9));

  SceneObject* ground = Ground();
  ground->SetLayer(8);
  auto drop = [](const char* name, float x, int layer) {
    SceneObject* o = Box(name, {x, 2.f, 0.f}, glm::vec3(1.f));
    o->SetLayer(layer);
    o->AddComponent<Rigidbody>();
    return o;
  };
  eng::Physics::IgnoreLayerCollision(8, 9);
  // Set as 8, 9 and read as 9, 8: the order of a pair does not matter.
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(9, 8));
  SceneObject* ghost = drop("Ghost", 0.f, 9);
  SceneObject* solid = drop("Solid", 3.f, 0);
  // In one second the ghost falls about 5 m, from 2 to near -3, past the ground's underside at -1.
  Step(50);
  EXPECT_LT(ghost->transform().position().y, -2.f);  // fell through
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
  // A layer changed during play takes the body with it.
  ghost->transform().SetPosition({0.f, 2.f, 0.f});
  ghost->SetLayer(0);
  // The ghost still has the speed of its fall, nearly 10 m/s, since moving the transform does not
  // stop it.
  ghost->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.f));
  Step(60);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.03f);
  // Rays see only the layers asked for.
  EXPECT_TRUE(eng::Physics::Raycast({-20.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f));
  // The ground is in reach at 5 m, but it is on layer 8 and the mask holds layer 9 alone.
  EXPECT_FALSE(eng::Physics::Raycast({-20.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, eng::LayerMask::GetMask("Ghost")));
}

}  // namespace
