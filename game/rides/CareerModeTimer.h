#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

// The career day clock of "CareerDayScene": the level's time ticks down one
// second at a time while `timer` is set (a frozen clock stops it). At 00:00
// the continue panel shows for 6 s; a rewarded advert gives the full time
// again, otherwise the level fails "OutOfTime".
class CareerModeTimer : public eng::Component {
 public:
  static constexpr float kContinueSeconds = 6.f;

  std::vector<float> timeToCompleteLevel;  // seconds per level index 0..9 (data/rides.json)
  eng::Ref<eng::Text> totalTimeText;       // "{0:00}:{1:00}"
  float totalTime = 0.f;                   // seconds left
  int levelNo = 0;                         // index into timeToCompleteLevel for this visit
  static inline bool timer = false;        // the clock is meant to run
  static inline eng::Ref<CareerModeTimer> Instance;

  void StartLevelTimer();
  void StopLevelTimer();
  void ResetTimer();
  void RewardedForResetTimer(std::string placement);
  // The continue countdown, run on this component so that a reset stops it.
  void StartContinueCountdown(float seconds);
  // Seconds allowed for the visit's layout.
  float LevelTime() const;

  void Awake() override;
  void Start() override;

 private:
  eng::Routine Tick();
  eng::Routine ContinueCountdown(float seconds);
  eng::Routine ResetAfterSecond();
  void ShowClock();
  eng::RoutineHandle timerRoutine{};
};

}  // namespace game
