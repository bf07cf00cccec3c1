/*
 * Runs a repeating offer as a timer that each answer arms again. ShowOfferLater waits, then opens
 * the panel; HideRewardedPanel, CancelRewarded and RewardedAdSeen close it and go through Restart
 * for the next round. StopRewardedScenario drops the pending timer without a new one, so offers
 * cease until something restarts them. The answers also set the time scale back to 1.
 */
#include "game/rides/RewardedAdScenario.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/rides/Manager.h"

namespace game {

ENG_REFLECTION(RewardedAdScenario) {
  using R = RewardedAdScenario;
  t.Static("Instance", &R::Instance)
      .Field("rewardedScenarioPanel", &R::rewardedScenarioPanel)
      .Field("rewaredAdShown", &R::rewaredAdShown)
      .Op("RewardedAdForCoins", &R::RewardedAdForCoins)
      .Op("RewardedAdSeen", &R::RewardedAdSeen)
      .Op("CancelRewarded", &R::CancelRewarded)
      .Op("HideRewardedPanel", &R::HideRewardedPanel)
      .Op("RestartRewardedScenario", &R::RestartRewardedScenario)
      .Op("StopRewardedScenario", &R::StopRewardedScenario);
}

void RewardedAdScenario::Start() {
  Instance = eng::Ref<RewardedAdScenario>(this);
  Restart();
}

// Stopping the old timer first keeps at most one offer pending, however often this is called.
void RewardedAdScenario::Restart() {
  if (RewardedPanelShow) StopRoutine(RewardedPanelShow);
  RewardedPanelShow = StartRoutine(ShowOfferLater());
}

eng::Routine RewardedAdScenario::ShowOfferLater() {
  co_await eng::Seconds(kOfferAfter);
  if (rewardedScenarioPanel) rewardedScenarioPanel->SetActive(true);
  // Cleared with each new offer, so CancelRewarded asks for an interstitial unless a rewarded
  // advert was marked as seen since the panel came up.
  rewaredAdShown = false;
}

void RewardedAdScenario::RewardedAdForCoins(std::string placement) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  eng::Ref<RewardedAdScenario> self(this);
  // The cash goes through the Manager and is paid even if this component has gone meanwhile; only
  // hiding the panel needs it alive.
  ads->ShowRewarded([self] {
    if (Manager* m = Manager::Instance.get()) m->AddCashReward(kCash);
    if (self) self->HideRewardedPanel();
  }, placement);
}

void RewardedAdScenario::HideRewardedPanel() {
  eng::Time::timeScale = 1.f;
  rewaredAdShown = true;
  if (rewardedScenarioPanel) rewardedScenarioPanel->SetActive(false);
  Restart();
}

void RewardedAdScenario::CancelRewarded() {
  if (!rewaredAdShown)
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial("_OpenMode_Coins");
  eng::Time::timeScale = 1.f;
  if (rewardedScenarioPanel) rewardedScenarioPanel->SetActive(false);
  Restart();
}

// The timer is dropped at once but the panel closes after a short delay, and the next 40 s count
// from that closing.
void RewardedAdScenario::RewardedAdSeen() {
  eng::Time::timeScale = 1.f;
  rewaredAdShown = true;
  if (RewardedPanelShow) StopRoutine(RewardedPanelShow);
  RewardedPanelShow = {};
  Invoke([this] {
    if (rewardedScenarioPanel) rewardedScenarioPanel->SetActive(false);
    Restart();
  }, 0.75f);
}

void RewardedAdScenario::RestartRewardedScenario() {
  eng::Time::timeScale = 1.f;
  Restart();
}

void RewardedAdScenario::StopRewardedScenario() {
  eng::Time::timeScale = 1.f;
  if (RewardedPanelShow) StopRoutine(RewardedPanelShow);
  RewardedPanelShow = {};
  if (rewardedScenarioPanel) rewardedScenarioPanel->SetActive(false);
}

}  // namespace game
