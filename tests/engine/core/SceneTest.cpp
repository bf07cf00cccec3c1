/*
 * Checks scene loading by name, the pose and sibling arithmetic of transforms, and the random and
 * event helpers. The loading tests register builders, request a scene and step frames, since a
 * switch happens inside a frame. The transform tests create objects directly and compare world and
 * local values without stepping a frame. Poses are compared within a small tolerance, except in
 * the matrix test, which compares bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CoreTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace coretest;
using eng::SceneManager;
using eng::SceneObject;

TEST(Scenes, UnknownNameIsLoggedAndNothingSwitches) {
  Fresh f;
  LoadBuilt("Here", [](eng::Scene& s) { s.CreateObject("x"); });
  eng::Debug::ClearCaptured();
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // The async call still returns an operation; it just does not get done, and each of the two
  // refused loads logs one line.
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(eng::Debug::EngineLines().size(), 2u);
}

TEST(Scenes, AsyncLoadClimbsToNinetyPercentRunsItsJobsThenActivates) {
  Fresh f;
  SceneManager::SetDeterministicLoads(true);
  bool applied = false;
  // Atomic because the load job writes it on another thread while the test runs on the main one.
  std::atomic<bool> ranOffThread{false};
  const auto mainThread = std::this_thread::get_id();
  SceneManager::Register("Big", [&](eng::Scene& s) {
    s.CreateObject("ground");
    s.AddLoadJob(
        [&](const std::function<void(float)>& progress) {
          ranOffThread = std::this_thread::get_id() != mainThread;
          progress(0.5f);
        },
        [&] { applied = true; });
  });
  SceneManager::RegisterAlias("BigToo", "Big");
  auto op = SceneManager::LoadSceneAsync("BigToo");
  std::vector<float> seen;
  for (int i = 0; i < 20 && !op->isDone(); ++i) {
    Frames(1);
    seen.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(applied);
  EXPECT_TRUE(ranOffThread);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // The last reading before activation is 0.9 * 0.8 = 0.72; then progress goes to 1 in the frame
  // that makes the operation done.
  EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.9f * 0.8f);
  EXPECT_FLOAT_EQ(seen.back(), 1.f);
  SceneManager::SetDeterministicLoads(false);
}

TEST(Transforms, ParentingKeepsOrResetsTheWorldPose) {
  Fresh f;
  SceneObject* p = SceneObject::Create("p");
  SceneObject* c = SceneObject::Create("c");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});
  c->transform().SetPosition({10, 0, -5});
  c->transform().SetParent(&p->transform(), true);
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(10, 0, -5)), 0.f, 1e-4f);
  // Yawing the parent by 90° turns its right (+X) to -Z: the child sits 5 m to its right.
  EXPECT_NEAR(glm::distance(c->transform().localPosition(), glm::vec3(5, 0, 0)), 0.f, 1e-4f);
  SceneObject* d = SceneObject::Create("d");
  d->transform().SetLocalPosition({1, 0, 0});
  // false keeps the local pose instead: one metre to the parent's right, which is -Z after the
  // yaw, so the child lands at (10, 0, -1).
  d->transform().SetParent(&p->transform(), false);
  EXPECT_NEAR(glm::distance(d->transform().position(), glm::vec3(10, 0, -1)), 0.f, 1e-4f);
}

// The world matrix is worked out in plain floats; it must be, bit for bit,
// what the glm expressions give (runs replay exactly from their seeds).
TEST(Transforms, WorldMatrixIsExactlyTheGlmProduct) {
  Fresh f;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-50.f, 50.f);
  auto pose = [&](eng::Transform& t) {
    t.SetLocalPosition({u(rng), u(rng), u(rng)});
    t.SetLocalRotation(glm::quat(u(rng), u(rng), u(rng), u(rng)));
    t.SetLocalScale({u(rng) / 10.f, u(rng) / 10.f, u(rng) / 10.f});  // negative ones too
  };
  // Reads the values back from the transform, so the expected matrix holds what the setters stored
  // and not the raw random numbers.
  auto local = [](const eng::Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
  };
  // The product of two affine matrices, without the terms multiplied by zero.
  auto affine = [](const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    // These three columns have w = 0, so a[3] drops out; adding a[3] * 0 could turn -0 into +0,
    // which memcmp tells apart. The translation column has w = 1 and takes a[3] as it stands.
    for (int c = 0; c < 3; ++c) r[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
    r[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return r;
  };
  SceneObject* root = SceneObject::Create("root");
  SceneObject* mid = SceneObject::Create("mid", root);
  SceneObject* leaf = SceneObject::Create("leaf", mid);
  for (int i = 0; i < 200; ++i) {
    pose(root->transform());
    pose(mid->transform());
    pose(leaf->transform());
    const glm::mat4 r = local(root->transform());
    const glm::mat4 m = affine(r, local(mid->transform()));
    const glm::mat4 l = affine(m, local(leaf->transform()));
    ASSERT_EQ(std::memcmp(&root->transform().localToWorldMatrix(), &r, sizeof r), 0) << i;
    // leaf is asked before mid, so its matrix has to be right without the test having read mid's
    // since the new poses were set.
    ASSERT_EQ(std::memcmp(&leaf->transform().localToWorldMatrix(), &l, sizeof l), 0) << i;
    ASSERT_EQ(std::memcmp(&mid->transform().localToWorldMatrix(), &m, sizeof m), 0) << i;
  }
}

TEST(Transforms, LookAtAndEulerAnglesAgree) {
  Fresh f;
  SceneObject* o = SceneObject::Create("cam");
  o->transform().SetPosition({0, 0, 0});
  o->transform().LookAt({5, 0, 0});
  EXPECT_NEAR(glm::distance(o->transform().forward(), glm::vec3(1, 0, 0)), 0.f, 1e-4f);
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 0)}) {
    o->transform().SetEulerAngles(e);
    EXPECT_NEAR(glm::distance(o->transform().eulerAngles(), e), 0.f, 1e-3f);
  }
  o->transform().SetEulerAngles({0, 0, 0});
  // Unrotated, forward is -Z; a yaw of 90° about +Y turns it to -X.
  o->transform().Rotate({0, 90, 0});
  EXPECT_NEAR(glm::distance(o->transform().forward(), glm::vec3(-1, 0, 0)), 0.f, 1e-4f);
}

TEST(Transforms, SiblingOrder) {
  Fresh f;
  SceneObject* list = SceneObject::Create("list");
  SceneObject* a = SceneObject::Create("a", list);
  SceneObject* b = SceneObject::Create("b", list);
  a->transform().SetAsLastSibling();
  EXPECT_EQ(list->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  a->transform().SetSiblingIndex(0);
  EXPECT_EQ(list->transform().GetChild(0), &a->transform());
}

TEST(RandomAndEvents, RangesAndSubscriptionOrder) {
  eng::Random::InitState(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // The int range leaves out its upper bound, giving 50 to 54, while the float range may reach
    // it; equal int bounds give that bound, as with 3, 3.
    const int v = eng::Random::Range(50, 55);
    ASSERT_GE(v, 50);
    ASSERT_LT(v, 55);
    sawMin |= v == 50;
    sawMaxMinusOne |= v == 54;
    const float x = eng::Random::Range(1.f, 2.f);
    ASSERT_GE(x, 1.f);
    ASSERT_LE(x, 2.f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(eng::Random::Range(3, 3), 3);
  eng::Random::InitState(7);
  const int a = eng::Random::Range(0, 1000);
  eng::Random::InitState(7);
  EXPECT_EQ(eng::Random::Range(0, 1000), a);

  eng::Event<bool> ev;
  std::vector<int> order;
  // Declared before the handler that captures it by reference: Add returns the id only after the
  // lambda exists, and the lambda reads it when the event is raised.
  eng::Event<bool>::Subscription second = 0;
  ev.Add([&](bool) { order.push_back(1); });
  second = ev.Add([&](bool) {
    order.push_back(2);
    ev.Remove(second);  // removing itself while raised is safe
  });
  ev.Add([&](bool on) { order.push_back(on ? 3 : -3); });
  // The first raise gives 1, 2, 3: the handler after the removed one is not skipped. The second
  // gives 1, -3.
  ev.Raise(true);
  ev.Raise(false);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, -3}));
}
