#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SceneObject;
}

namespace game {

// The recurring cash offer of a ride: 40 s of game time after the start (and
// after each answer) a panel offers 1000 cash for a rewarded advert. Closing
// it without watching asks for an interstitial instead. Stopped for good at
// a task's or a ride's end.
class RewardedAdScenario : public eng::Component {
 public:
  static constexpr float kOfferAfter = 40.f;
  static constexpr int kCash = 1000;

  eng::Ref<eng::SceneObject> rewardedScenarioPanel;
  eng::RoutineHandle RewardedPanelShow{};
  bool rewaredAdShown = false;
  static inline eng::Ref<RewardedAdScenario> Instance;

  void RewardedAdForCoins(std::string placement);
  void RewardedAdSeen();
  void CancelRewarded();
  void HideRewardedPanel();
  void RestartRewardedScenario();
  void StopRewardedScenario();

  void Start() override;

 private:
  eng::Routine ShowOfferLater();
  void Restart();
};

}  // namespace game
