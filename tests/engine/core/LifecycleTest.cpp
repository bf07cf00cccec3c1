/*
 * Checks when the engine calls component hooks, and what becomes of objects that are switched off,
 * destroyed, copied or carried into another scene. The tests build a small scene through
 * LoadBuilt, whose one frame already delivers Awake and OnEnable, then step further frames and
 * read the hook record or the object handles. Clearing the record between steps confines a check
 * to the hooks that follow. The Ref handles outlive the builder lambda and turn false once their
 * object is gone, so a test can ask about destroyed objects.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace coretest;
using eng::SceneObject;

TEST(Lifecycle, SceneStartCreatesEveryActiveObjectBeforeAnyStart) {
  Fresh f;
  LoadBuilt("L1", [](eng::Scene& s) {
    s.CreateObject("a")->AddComponent<Probe>();
    s.CreateObject("b")->AddComponent<Probe>();
    SceneObject* off = s.CreateObject("off");
    off->AddComponent<Probe>();
    // Switched off inside the builder, before any hook was delivered, so the object misses even
    // Awake.
    off->SetActive(false);
  });
  // The switch frame delivers creation hooks only.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  Calls().clear();
  Frames(1);
  // Start before the first frame hook; the inactive object gets nothing.
  std::vector<std::string> a = CallsOf("a");
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[0], "Start");
  EXPECT_TRUE(CallsOf("off").empty());
  const auto firstUpdate = std::find(Calls().begin(), Calls().end(), "a:Update");
  const auto lastStart = std::find(Calls().begin(), Calls().end(), "b:Start");
  // Both iterators point into the same vector, so this compares positions: b was created second,
  // yet its Start comes before the Update of a, created first.
  EXPECT_LT(lastStart, firstUpdate);
}

TEST(Lifecycle, ObjectSwitchedOnLaterGetsCreationAndStartThen) {
  Fresh f;
  eng::Ref<SceneObject> off;
  LoadBuilt("L2", [&](eng::Scene& s) {
    SceneObject* o = s.CreateObject("buyer");
    o->AddComponent<Probe>();
    o->SetActive(false);
    off = o;
  });
  Frames(3);
  EXPECT_TRUE(CallsOf("buyer").empty());
  off->SetActive(true);
  // No frame runs in between: SetActive itself delivers Awake and OnEnable, while Start waits for
  // the next frame.
  EXPECT_EQ(CallsOf("buyer"), (std::vector<std::string>{"Awake", "OnEnable"}));
  Frames(1);
  auto c = CallsOf("buyer");
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[2], "Start");
  // Off and on again: enable hooks only, no second creation or start.
  Calls().clear();
  off->SetActive(false);
  off->SetActive(true);
  EXPECT_EQ(CallsOf("buyer"), (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
  Fresh f;
  eng::Ref<SceneObject> parent, child;
  LoadBuilt("L3", [&](eng::Scene& s) {
    parent = s.CreateObject("p");
    parent->SetActive(false);
    // The parent is already off when the child joins it, so the child's own flag stays true but it
    // gets no Awake until the parent comes on.
    child = s.CreateObject("c", parent.get());
    child->AddComponent<Probe>();
  });
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(CallsOf("c"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Fresh f;
  eng::Ref<SceneObject> obj;
  eng::Ref<Probe> probe;
  LoadBuilt("L4", [&](eng::Scene& s) {
    obj = s.CreateObject("gone");
    probe = obj->AddComponent<Probe>();
    s.CreateObject("kid", obj.get())->AddComponent<Probe>();
  });
  Frames(1);
  // Only queues the removal; kid goes with its parent though no call names it.
  SceneObject::Destroy(obj.get());
  EXPECT_TRUE(obj);  // still there until the frame ends
  Calls().clear();
  Frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(probe);
  // It still had this frame's hooks; the teardown comes last.
  for (const char* who : {"gone", "kid"}) {
    auto c = CallsOf(who);
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 2, c.end()), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
  }
  EXPECT_EQ(SceneObject::Find("kid"), nullptr);
}

TEST(Lifecycle, PhysicsStepsFollowGameTime) {
  Fresh f;
  LoadBuilt("L5", [](eng::Scene& s) { s.CreateObject("fx")->AddComponent<Probe>(); });
  Calls().clear();
  Frames(60);  // one second at 60 fps: 50 steps of 0.02 s
  auto c = CallsOf("fx");
  EXPECT_EQ(std::count(c.begin(), c.end(), "FixedUpdate"), 50);
  // At scale 0 a frame adds 1/60 * 0 = 0 s of game time, so no 0.02 s step falls due.
  eng::Time::timeScale = 0.f;
  Calls().clear();
  Frames(30);
  c = CallsOf("fx");
  EXPECT_EQ(std::count(c.begin(), c.end(), "FixedUpdate"), 0);
  EXPECT_EQ(std::count(c.begin(), c.end(), "Update"), 30);  // frames go on while paused
}

namespace {
class Holder : public eng::Component {
 public:
  int number = 3;
  eng::Ref<SceneObject> inside;
  eng::Ref<SceneObject> outside;
};
}  // namespace
ENG_REFLECTION(Holder) {
  t.Field("number", &Holder::number).Field("inside", &Holder::inside).Field("outside", &Holder::outside);
}
// This program's own types, registered as a folder's list would.
const bool kRegistered = [] {
  // Runs while globals are initialised, before the tests start, so Holder is already registered
  // when a test adds one.
  Register_Holder();
  return true;
}();

TEST(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  Fresh f;
  eng::Ref<SceneObject> card, world;
  LoadBuilt("L6", [&](eng::Scene& s) {
    world = s.CreateObject("world");
    card = s.CreateObject("card");
    SceneObject* label = s.CreateObject("label", card.get());
    auto* h = card->AddComponent<Holder>();
    h->number = 7;
    // label lies inside the copied subtree and world outside it; that difference decides which
    // reference is remapped.
    h->inside = label;
    h->outside = world.get();
    card->transform().SetLocalPosition({1, 2, 3});
  });
  SceneObject* copy = SceneObject::Instantiate(*card, world.get());
  auto* h = copy->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->number, 7);
  ASSERT_TRUE(h->inside);
  EXPECT_NE(h->inside.get(), card->GetComponent<Holder>()->inside.get());  // the clone's own label
  EXPECT_EQ(h->inside->transform().parent(), &copy->transform());
  EXPECT_EQ(h->outside.get(), world.get());  // outside references stay
  EXPECT_EQ(copy->transform().parent(), &world->transform());
  // Only the copy hangs under world; the original card was created without a parent and stays
  // where it was.
  EXPECT_EQ(world->transform().childCount(), 1);
}

TEST(Lifecycle, KeptAliveObjectsSurviveSceneSwitches) {
  Fresh f;
  eng::Ref<SceneObject> kept, local;
  LoadBuilt("A", [&](eng::Scene& s) {
    kept = s.CreateObject("cash");
    local = s.CreateObject("local");
  });
  // Has to come before the next load, as the switch to B drops what A still owns, such as local.
  SceneObject::DontDestroyOnLoad(kept.get());
  LoadBuilt("B", [](eng::Scene& s) { s.CreateObject("other"); });
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "B");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(local);
  EXPECT_EQ(SceneObject::Find("cash"), kept.get());
}
