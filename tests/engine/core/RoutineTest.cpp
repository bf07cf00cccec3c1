/*
 * Checks how coroutines started on a component wait, nest and end. Runner's routines write to its
 * log at known points, so the order and number of entries show when a routine was resumed. The
 * tests start a routine, which runs at once up to its first wait, then step frames of 1/60 s to
 * bring the waits due. Routines end by finishing, by a stop call, or when their object is switched
 * off or destroyed.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Debug.h"

using namespace coretest;
using eng::Routine;
using eng::SceneObject;

namespace {
class Runner : public eng::Component {
 public:
  std::vector<std::string> log;
  Routine Game(float s) {
    co_await eng::Seconds(s);
    log.push_back("game");
  }
  Routine Real(float s) {
    co_await eng::RealSeconds(s);
    log.push_back("real");
  }
  // Logs before it waits, so f0 appears within StartRoutine; with n = 3, f1 and f2 follow on the
  // next two frames and the third one ends the loop.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("f" + std::to_string(i));
      co_await eng::NextFrame();
    }
  }
  Routine Inner() {
    log.push_back("inner-start");
    co_await eng::Seconds(0.5f);
    log.push_back("inner-end");
  }
  Routine Outer() {
    log.push_back("outer-start");
    co_await Inner();
    log.push_back("outer-end");
  }
  Routine Forever() {
    for (;;) {
      co_await eng::NextFrame();
      log.push_back("tick");
    }
  }
};

Runner* MakeRunner() {
  Runner* r = nullptr;
  LoadBuilt("R", [&](eng::Scene& s) { r = s.CreateObject("runner")->AddComponent<Runner>(); });
  return r;
}
int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST(Routines, GameTimeWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
  Fresh f;
  Runner* r = MakeRunner();
  eng::Time::timeScale = 0.f;
  r->StartRoutine(r->Game(0.5f));
  r->StartRoutine(r->Real(0.5f));
  Frames(60);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
  eng::Time::timeScale = 1.f;
  Frames(29);
  EXPECT_EQ(Count(r->log, "game"), 0);  // 29 frames < 0.5 s
  // 31 frames make 31/60 = 0.517 s; the second of these two leaves room for float rounding around
  // 30/60 = 0.5.
  Frames(2);
  EXPECT_EQ(Count(r->log, "game"), 1);
}

TEST(Routines, StartRunsAtOnceAndNextFrameResumesOncePerFrame) {
  Fresh f;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames(3));
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0"}));
  Frames(1);
  EXPECT_EQ(r->log.size(), 2u);
  Frames(5);
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Fresh f;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  Frames(40);
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Routines, StopOneStopAllAndSwitchingTheObjectOffEndThem) {
  Fresh f;
  Runner* r = MakeRunner();
  auto h = r->StartRoutine(r->Forever());
  Frames(2);
  EXPECT_EQ(Count(r->log, "tick"), 2);
  r->StopRoutine(h);
  Frames(2);
  EXPECT_EQ(Count(r->log, "tick"), 2);

  r->StartRoutine(r->Forever());
  r->StartRoutine(r->Forever());
  Frames(1);
  // The 2 earlier ticks plus one from each of the two new routines.
  EXPECT_EQ(Count(r->log, "tick"), 4);
  r->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(Count(r->log, "tick"), 4);

  r->StartRoutine(r->Forever());
  r->gameObject().SetActive(false);
  // Switching back on does not revive the routine: the count stays at 4 over three more frames.
  r->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(Count(r->log, "tick"), 4);
  EXPECT_EQ(eng::Routines::Count(), 0u);
}

TEST(Routines, DestroyingTheOwnerEndsItsRoutines) {
  Fresh f;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Forever());
  SceneObject::Destroy(&r->gameObject());
  Frames(3);
  EXPECT_EQ(eng::Routines::Count(), 0u);
}

TEST(Routines, InvokeRunsAfterGameTimeAndCannotStartOnInactiveObjects) {
  Fresh f;
  Runner* r = MakeRunner();
  int calls = 0;
  r->Invoke([&] { ++calls; }, 1.f);
  Frames(59);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  r->gameObject().SetActive(false);
  // Emptied first, so that a captured line can only come from the refused StartRoutine below.
  eng::Debug::ClearCaptured();
  EXPECT_FALSE(r->StartRoutine(r->Forever()));
  EXPECT_FALSE(eng::Debug::EngineLines().empty());
}

TEST(Routines, ARoutineMaySwitchItsOwnObjectOff) {
  Fresh f;
  Runner* r = MakeRunner();
  // me is a parameter because a coroutine copies its parameters into its own frame; a capture
  // would stay in the lambda object, which would then have to outlive the routine.
  auto selfOff = [](Runner* me) -> Routine {
    co_await eng::NextFrame();
    me->gameObject().SetActive(false);
    me->log.push_back("after");  // still runs to the next wait
    co_await eng::NextFrame();
    me->log.push_back("never");
  };
  r->StartRoutine(selfOff(r));
  Frames(4);
  EXPECT_EQ(r->log, (std::vector<std::string>{"after"}));
}
