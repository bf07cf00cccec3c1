/*
 * Checks the easing curves and the tween clock as plain arithmetic, with no engine or scene.
 * Easing maps a fraction of time to a fraction of the way; TweenState adds delay, duration, loops
 * and ping-pong, and turns the result into a value between its ends. Advance moves the state by a
 * time step and returns whether it has finished, Value reads the current result, and Evaluate
 * computes the value for a given time since the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"

namespace eng {
namespace {

// Out-of-range fractions clamp to the nearer end, and NaN counts as 0, so a bad time cannot put
// NaN into a value. The end values are compared exactly, because a finished tween must land on its
// target without rounding error.
TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(e)));
    EXPECT_EQ(Easing::Apply(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Apply(e, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Apply(e, -3.0f), 0.0f);
    EXPECT_EQ(Easing::Apply(e, 7.0f), 1.0f);
    EXPECT_EQ(Easing::Apply(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Continuous at the ends: no jump between t = 0 / 1 and their neighbours.
    EXPECT_NEAR(Easing::Apply(e, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(Easing::Apply(e, 1.0f - 1e-5f), 1.0f, 0.01f);
    EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
  }
  // Lookup accepts an "ease" prefix and ignores case; an unknown name gives nullopt rather than a
  // default curve.
  EXPECT_EQ(Easing::FromName("easeOutCirc"), Ease::OutCirc);
  EXPECT_EQ(Easing::FromName("outquad"), Ease::OutQuad);
  EXPECT_EQ(Easing::FromName("Wobble"), std::nullopt);
}

// Back curves leave the 0 to 1 range by design, hence -0.0877 and 1.0877. InExpo at 0.5 is not the
// bare 2^-5 = 0.03125 but that curve rescaled to start at exactly 0: (0.03125 - 0.00098) / (1 -
// 0.00098) is about 0.0303.
TEST(Easing, KnownMidpoints) {
  struct {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InCirc, 0.5f, 0.13397f},
      {Ease::OutCirc, 0.5f, 0.86603f},    {Ease::InOutCirc, 0.25f, 0.06699f}, {Ease::InBack, 0.5f, -0.08770f},
      {Ease::OutBack, 0.5f, 1.08770f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::InExpo, 0.5f, 0.03031f},     {Ease::OutExpo, 0.5f, 0.96969f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Easing::Apply(c.ease, c.t), c.want, 1e-4f) << Easing::Name(c.ease) << " at " << c.t;
}

// Defaults give a single run without delay; loops of -1 repeats for ever. The ease keeps
// TweenState's own default, which the timeline cases rely on being linear.
TweenState Make(float from, float to, float duration, float delay = 0.0f, int loops = 1, bool pingPong = false) {
  TweenState t;
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.delay = delay;
  t.loops = loops;
  t.pingPong = pingPong;
  return t;
}

TEST(Tween, ZeroDurationAppliesOnFirstAdvanceEvenWithNoTime) {
  TweenState t = Make(3.0f, 8.0f, 0.0f);
  EXPECT_TRUE(t.Advance(0.0f));
  EXPECT_EQ(t.Value(), 8.0f);

  TweenState delayed = Make(3.0f, 8.0f, 0.0f, 0.5f);
  EXPECT_FALSE(delayed.Advance(0.2f));
  EXPECT_EQ(delayed.Value(), 3.0f);
  EXPECT_TRUE(delayed.Advance(0.3f));
  EXPECT_EQ(delayed.Value(), 8.0f);

  // Endless cycles of zero length would leave nothing to wait for, so this finishes at once, on
  // the end value.
  TweenState forever = Make(0.0f, 1.0f, 0.0f, 0.0f, -1);
  EXPECT_TRUE(forever.Advance(0.0f));
  EXPECT_EQ(forever.Value(), 1.0f);
}

TEST(Tween, TimelineWithDelayLoopsAndPingPong) {
  struct Step {
    // Time added by this step, not a point on the timeline: the ping-pong steps 0.5 and 0.75 reach
    // 1.25 s, a quarter into the way back, hence 7.5.
    float dt;
    bool finished;
    float value;
  };
  struct Case {
    const char* name;
    TweenState tween;
    std::vector<Step> steps;
  } cases[] = {
      {"plain", Make(10, 20, 2), {{0.0f, false, 10}, {0.5f, false, 12.5f}, {1.5f, true, 20}, {1.0f, true, 20}}},
      {"overshooting step lands on the end", Make(10, 20, 2), {{5.0f, true, 20}}},
      {"delay holds from", Make(0, 1, 1, 0.5f), {{0.25f, false, 0}, {0.5f, false, 0.25f}, {0.75f, true, 1}}},
      {"three loops restart", Make(0, 10, 1, 0, 3), {{0.5f, false, 5}, {1.0f, false, 5}, {1.0f, false, 5}, {0.5f, true, 10}}},
      {"ping-pong comes back", Make(0, 10, 1, 0, 2, true), {{0.5f, false, 5}, {0.75f, false, 7.5f}, {0.25f, false, 5}, {0.25f, false, 2.5f}, {0.25f, true, 0}}},
      {"ping-pong odd count ends at to", Make(0, 10, 1, 0, 3, true), {{2.25f, false, 2.5f}, {1.0f, true, 10}}},
      {"negative and NaN steps are no time", Make(0, 10, 1), {{-1.0f, false, 0}, {std::nanf(""), false, 0}, {0.5f, false, 5}}},
      {"loops 0 plays once", Make(0, 10, 1, 0, 0), {{0.5f, false, 5}, {0.5f, true, 10}}},
  };
  // Taken by reference because Advance changes the tween, and each step carries on from the one
  // before.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    double time = 0.0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(c.tween.Advance(s.dt), s.finished) << "after " << s.dt;
      EXPECT_NEAR(c.tween.Value(), s.value, 1e-4f) << "after " << s.dt;
      // The comparison is false for negative and NaN steps, so this clock skips them just as
      // Advance must.
      if (s.dt > 0.0f) time += s.dt;
      EXPECT_NEAR(c.tween.Evaluate(time), c.tween.Value(), 1e-4f);  // Evaluate agrees with the running state
    }
  }
}

TEST(Tween, EaseShapesTheValue) {
  TweenState t = Make(100, 200, 1);
  t.ease = Ease::OutQuad;
  t.Advance(0.5f);
  EXPECT_FLOAT_EQ(t.Value(), 175.0f);
  EXPECT_FLOAT_EQ(t.EasedFraction(0.5f), 0.75f);
  t.ease = Ease::OutBack;
  // OutBack at 0.7 is about 1.08, which gives roughly 208.
  EXPECT_GT(t.Evaluate(0.7f), 200.0f);  // overshoots, then settles on `to`
  EXPECT_EQ(t.Evaluate(1.0f), 200.0f);
}

TEST(Tween, EndlessLoopKeepsItsClockSmallAndNeverFinishes) {
  TweenState t = Make(0, 1, 0.75f, 0.5f, -1, true);
  for (int i = 0; i < 200000; ++i) ASSERT_FALSE(t.Advance(1.0f / 60.0f));
  // The bound is the delay plus one round trip, 0.5 + 1.5 = 2 s, although about 3333 s have been
  // fed in. Whole round trips have to be dropped, not single passes, or the direction would flip.
  EXPECT_LE(t.elapsed, 0.5 + 2 * 0.75 + 1e-6);
  EXPECT_GE(t.Value(), 0.0f);
  EXPECT_LE(t.Value(), 1.0f);
  // Same phase as an exact clock of the same steps.
  const double exact = std::fmod(200000.0 * static_cast<double>(1.0f / 60.0f) - 0.5, 1.5);
  // The first 0.75 s rise and the rest fall: 1.125 s gives 2 - 1.5 = 0.5, half way back.
  const double phase = exact < 0.75 ? exact / 0.75 : 2.0 - exact / 0.75;
  EXPECT_NEAR(t.Value(), phase, 1e-4);
}

}  // namespace
}  // namespace eng
