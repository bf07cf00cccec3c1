/*
 * Runs tweens against live scene transforms, with the engine stepping the animation system in
 * fixed 0.1 s frames. The fixture resets the engine, registers that system and creates one box; a
 * test then starts tweens, calls Frames to let time pass, and reads the transform back. Expected
 * values follow from frames run times 0.1 s, less any delay. The cases cover delay, zero duration,
 * killed or destroyed targets and a frozen time scale.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr float kFrame = 0.1f;

class TransformTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::AddSystem(&AnimationSystem::Instance());
    box = &SceneObject::Create("Box")->transform();
  }
  void TearDown() override {
    // Tweens can still be live here: the time scale test ends with the box's tween half way. They
    // are dropped before the engine is reset.
    Tweens::KillAll();
    Engine::Reset();
    Engine::RemoveSystem(&AnimationSystem::Instance());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
  }
  Transform* box = nullptr;
};

TEST_F(TransformTweenTest, ReachesItsEndValueExactlyAfterItsDelay) {
  box->SetLocalPosition({1, 5, 0});
  int completed = 0;
  // Waits 0.2 s and then runs 0.5 s, so it ends at 0.7 s, between the checks at 0.3 s and 0.8 s.
  // The scale tween has no delay and is half way, at 1.5, after two frames.
  Tweens::MoveLocalX(*box, 3.0f, 0.5f, Ease::OutCirc).SetDelay(0.2f).OnComplete([&] { ++completed; });
  const TweenHandle grow = Tweens::Scale(*box, 2.0f, 0.4f);
  const TweenHandle turn = Tweens::RotateLocal(*box, EulerToQuat({0, 90, 0}), 1.0f);
  Frames(2);  // still waiting
  EXPECT_FLOAT_EQ(box->localPosition().x, 1.0f);
  EXPECT_NEAR(box->localScale().x, 1.5f, 1e-5f);
  Frames(1);
  EXPECT_GT(box->localPosition().x, 1.0f);
  EXPECT_EQ(box->localPosition().y, 5.0f);  // one axis only
  Frames(5);
  EXPECT_EQ(box->localPosition().x, 3.0f);
  EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(grow.isActive());
  EXPECT_NEAR(box->localEulerAngles().y, 72.0f, 1e-2f);  // slerp, 0.8 of the way
  Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(turn.isActive());
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TransformTweenTest, ZeroDurationAppliesAtOnce) {
  int completed = 0;
  Tweens::MoveLocal(*box, {4, 0, 0}, 0.0f).OnComplete([&] { ++completed; });
  // Checked before a frame has run: the end value is written inside the call itself. The
  // completion is checked only after a frame, as OnComplete is attached once MoveLocal has
  // returned.
  EXPECT_EQ(box->localPosition(), glm::vec3(4, 0, 0));
  float v = 0.0f;
  Tweens::Value(0.0f, 7.0f, 0.0f, Ease::Linear, [&](float x) { v = x; });
  EXPECT_EQ(v, 7.0f);
  Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TransformTweenTest, KilledTweensAndDestroyedTargetsEndQuietly) {
  int completed = 0;
  auto done = [&] { ++completed; };
  SceneObject* doomed = SceneObject::Create("Doomed");
  Tweens::MoveLocalX(doomed->transform(), 10.0f, 1.0f).OnComplete(done);
  const TweenHandle killed = Tweens::MoveLocalX(*box, 10.0f, 1.0f).OnComplete(done);
  // A value tween linked to an object dies with it, though it moves no transform.
  SceneObject* owner = SceneObject::Create("Owner");
  float seen = 0.0f;
  Tweens::Value(0.0f, 1.0f, 1.0f, Ease::Linear, [&](float x) { seen = x; }).SetLink(*owner).OnComplete(done);
  Frames(2);
  SceneObject::Destroy(doomed);
  SceneObject::Destroy(owner);
  killed.Kill();
  Frames(1);  // the destroyed ones go at the end of this frame
  const float stoppedAt = box->localPosition().x;
  const float seenAt = seen;
  // Two more seconds outlast the 1 s durations, so a tween that had survived would have moved its
  // value and counted a completion.
  Frames(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(box->localPosition().x, stoppedAt);
  EXPECT_EQ(seen, seenAt);
  EXPECT_EQ(Tweens::activeCount(), 0u);

  // Kill with complete: to the end value and its completion, once.
  Tweens::MoveLocalX(*box, -2.0f, 5.0f).OnComplete(done);
  Frames(1);
  EXPECT_EQ(Tweens::Kill(*box, true), 1);
  EXPECT_EQ(box->localPosition().x, -2.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TransformTweenTest, TimeScaleZeroFreezesGameTimeTweensNotUnscaledOnes) {
  SceneObject* panel = SceneObject::Create("Panel");
  Tweens::MoveLocalX(*box, 1.0f, 1.0f);
  Tweens::MoveLocalX(panel->transform(), 1.0f, 1.0f).SetUnscaled();
  Time::timeScale = 0.0f;
  Frames(5);
  EXPECT_EQ(box->localPosition().x, 0.0f);
  EXPECT_NEAR(panel->transform().localPosition().x, 0.5f, 1e-5f);
  Time::timeScale = 1.0f;
  Frames(5);
  // Half a second at scale zero added nothing to the box's tween, so it is now at 0.5 while the
  // unscaled one has had its full second.
  EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(panel->transform().localPosition().x, 1.0f);
}

}  // namespace
}  // namespace eng
