/*
 * Hands a button's click to the ad service and fires the button's own event once the reward is
 * earned.
 */
#include "game/ads/RewardedAdAdapter.h"

#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"

namespace game {

ENG_REFLECTION(RewardedAdAdapter) {
  t.Field("PlacementName", &RewardedAdAdapter::PlacementName).Op("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
}

void RewardedAdAdapter::CallRewardedAd() {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The reward may come after the button is gone, hence the test inside the callback.
  eng::Ref<RewardedAdAdapter> self(this);
  ads->ShowRewarded(
      [self] {
        if (self) self->OnRewardComplete.Invoke();
      },
      PlacementName);
}

}  // namespace game
