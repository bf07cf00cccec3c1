/*
 * Runs game-time, real-time, invoked and nested waits side by side, each setting its own result,
 * so scenarios can compare them under a changed time scale.
 */
#include "engine/scenario/testscenes/RoutineProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REFLECTION(RoutineProbe) {
  t.Field("waitSeconds", &RoutineProbe::waitSeconds)
      .Field("gameDone", &RoutineProbe::gameDone)
      .Field("realDone", &RoutineProbe::realDone)
      .Field("invokeDone", &RoutineProbe::invokeDone)
      .Field("nestedSteps", &RoutineProbe::nestedSteps)
      .Op("StartWaits", &RoutineProbe::StartWaits)
      .Op("SetTimeScale", &RoutineProbe::SetTimeScale);
}

void RoutineProbe::Awake() { Time::timeScale = 1.f; }

void RoutineProbe::StartWaits() {
  StartRoutine(GameWait());
  StartRoutine(RealWait());
  StartRoutine(Nested());
  // All the waits use the same waitSeconds and start in one call, so their ends are comparable.
  Invoke([this] { invokeDone = true; }, waitSeconds);
}

void RoutineProbe::SetTimeScale(float scale) { Time::timeScale = scale; }

Routine RoutineProbe::GameWait() {
  co_await Seconds(waitSeconds);
  gameDone = true;
  Debug::Log("RoutineProbe: game-time wait over");
}

Routine RoutineProbe::RealWait() {
  co_await RealSeconds(waitSeconds);
  realDone = true;
}

Routine RoutineProbe::Nested() {
  ++nestedSteps;
  // This is a second GameWait, so one StartWaits logs its line twice; nestedSteps goes from 1 to 2
  // only afterwards.
  co_await GameWait();
  ++nestedSteps;
  co_await NextFrame();
  ++nestedSteps;
}

}  // namespace eng
