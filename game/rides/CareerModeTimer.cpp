/*
 * Counts a career day down in one-second steps and deals with its end. Start picks the time for
 * the visit, and Manager sets the shared `timer` flag before it calls StartLevelTimer, because
 * Tick loops just while that flag is set. At zero, Tick has Manager take the controls away and
 * start a continue countdown, which fails the level unless ResetTimer stops it first and a new
 * full day begins.
 */
#include "game/rides/CareerModeTimer.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameConstants.h"
#include "game/rides/DayClock.h"
#include "game/rides/Manager.h"
#include "game/rides/PickupChoice.h"
#include "game/rides/Refueling.h"

namespace game {

ENG_REFLECTION(CareerModeTimer) {
  using C = CareerModeTimer;
  t.Static("Instance", &C::Instance)
      .Field("timeToCompleteLevel", &C::timeToCompleteLevel)
      .Field("totalTimeText", &C::totalTimeText)
      .Field("totalTime", &C::totalTime)
      .Field("levelNo", &C::levelNo)
      .Static("timer", &C::timer)
      .Op("StartLevelTimer", &C::StartLevelTimer)
      .Op("StopLevelTimer", &C::StopLevelTimer)
      .Op("ResetTimer", &C::ResetTimer)
      .Op("RewardedForResetTimer", &C::RewardedForResetTimer);
}

void CareerModeTimer::Awake() {
  Instance = eng::Ref<CareerModeTimer>(this);
  timer = false;
}

void CareerModeTimer::Start() {
  levelNo = PickupChoice::CareerTimeIndex(GameConstants::SelectedLevel, GameConstants::PreviousCareerLevel);
  totalTime = LevelTime();
  ShowClock();
}

float CareerModeTimer::LevelTime() const {
  if (timeToCompleteLevel.empty()) return 0.f;
  // A negative levelNo turns into a huge unsigned number, so it takes the last entry just as one
  // past the end does: with ten entries, index 12 or -1 reads entry 9.
  const std::size_t i = static_cast<std::size_t>(levelNo) < timeToCompleteLevel.size() ? static_cast<std::size_t>(levelNo)
                                                                                         : timeToCompleteLevel.size() - 1;
  return timeToCompleteLevel[i];
}

void CareerModeTimer::ShowClock() {
  if (totalTimeText) totalTimeText->text = DayClock::Text(totalTime);
}

void CareerModeTimer::StartLevelTimer() {
  if (timerRoutine) StopRoutine(timerRoutine);  // one clock, however often it is started
  timerRoutine = StartRoutine(Tick());
}

void CareerModeTimer::StopLevelTimer() {
  if (timerRoutine) StopRoutine(timerRoutine);
  timerRoutine = {};
}

eng::Routine CareerModeTimer::Tick() {
  while (timer) {
    co_await eng::Seconds(1.f);
    if (!timer) break;  // stopped during the second: the clock keeps its time
    totalTime -= 1.f;
    if (totalTime <= 0.f) {
      Manager* m = Manager::Instance.get();
      // Controls go and the panel shows first; with `timer` cleared below, the loop ends after
      // ShowClock has written 00:00.
      if (m) m->TimeRanOut();
      timer = false;
      Refueling::ConsumingFuel = false;
      if (m) m->failedAfterNoReviveTimer(kContinueSeconds);
    }
    ShowClock();
  }
}

void CareerModeTimer::StartContinueCountdown(float seconds) { StartRoutine(ContinueCountdown(seconds)); }

eng::Routine CareerModeTimer::ContinueCountdown(float seconds) {
  timer = false;
  co_await eng::Seconds(seconds);
  if (Manager* m = Manager::Instance.get()) {
    if (m->reviveTimerPanel) m->reviveTimerPanel->SetActive(false);
    // LevelFailed reads the reason for its text and its report, so it is set first.
    m->failReason = "OutOfTime";
    m->LevelFailed();
  }
}

void CareerModeTimer::RewardedForResetTimer(std::string placement) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The advert can outlast the scene, so the callback checks that the component still exists.
  eng::Ref<CareerModeTimer> self(this);
  ads->ShowRewarded([self] { if (self) self->ResetTimer(); }, placement);
}

void CareerModeTimer::ResetTimer() {
  // This also ends a pending ContinueCountdown, which would otherwise fail the level after the
  // advert has paid.
  StopAllRoutines();
  timerRoutine = {};
  eng::Application::ReleaseUnusedAssets();
  eng::Time::timeScale = 1.f;
  StartRoutine(ResetAfterSecond());
}

eng::Routine CareerModeTimer::ResetAfterSecond() {
  co_await eng::Seconds(1.f);
  totalTime = LevelTime();
  ShowClock();
  // Must be set before Tick starts, or its loop would end at once.
  timer = true;
  Refueling::ConsumingFuel = true;
  if (Manager* m = Manager::Instance.get()) {
    m->StartConsumeFuel();
    m->TimeRestored();
    if (m->reviveTimerPanel) m->reviveTimerPanel->SetActive(false);
  }
  timerRoutine = StartRoutine(Tick());
}

}  // namespace game
