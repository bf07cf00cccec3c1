#include "game/ads/TestAdProvider.h"

#include "engine/core/Time.h"

namespace game {

void TestAdProvider::ShowRewarded(const std::string& /*placement*/, RewardedDone done) {
  AdOutcome outcome = AdOutcome::Granted;
  if (rewardedEnding == RewardedEnding::Close) outcome = AdOutcome::Closed;
  if (rewardedEnding == RewardedEnding::NoFill) outcome = AdOutcome::NoFill;
  pending_.push_back({eng::Time::frameCount, outcome, std::move(done)});
}

bool TestAdProvider::ShowInterstitial(const std::string& /*placement*/) { return true; }

void TestAdProvider::Tick() {
  // Take the due ones out first: a reward may ask for the next advert.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < eng::Time::frameCount) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due)
    if (p.done) p.done(p.outcome);
}

}  // namespace game
