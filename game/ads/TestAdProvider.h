#pragma once
#include <string>
#include <vector>

#include "game/ads/AdProvider.h"

namespace game {

// Adverts that end the way a test says, at once and without any screen:
// the default in headless runs, so scenarios never sit through a countdown.
// A rewarded advert ends one frame after it was asked for (as a real one
// would, later than the call) with the outcome `rewardedEnding` had then;
// the scenario command `ads rewarded grant|close|nofill` sets it.
// Interstitials are "shown" and gone in the same moment.
class TestAdProvider : public AdProvider {
 public:
  enum class RewardedEnding { Grant, Close, NoFill };
  static inline RewardedEnding rewardedEnding = RewardedEnding::Grant;

  const char* Name() const override { return "test"; }
  void Attach(eng::Component& /*host*/) override {}
  void ShowRewarded(const std::string& placement, RewardedDone done) override;
  bool ShowInterstitial(const std::string& placement) override;
  void ShowBanner() override { banner_ = true; }
  void HideBanner() override { banner_ = false; }
  bool IsShowing() const override { return false; }
  bool IsBannerShown() const override { return banner_; }
  void Tick() override;

  std::size_t pendingRewarded() const { return pending_.size(); }

  static void ResetForTests() { rewardedEnding = RewardedEnding::Grant; }

 private:
  struct Pending {
    int frame;  // asked for in this frame; ends in a later one
    AdOutcome outcome;
    RewardedDone done;
  };
  std::vector<Pending> pending_;
  bool banner_ = false;
};

}  // namespace game
