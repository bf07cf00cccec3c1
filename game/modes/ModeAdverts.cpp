/*
 * Hands advert requests to the ad service and drops them when there is none.
 */
#include "game/modes/ModeAdverts.h"

#include "game/ads/AdsManager.h"

namespace game {

void ModeAdverts::Interstitial(const std::string& placement) {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(placement);
}

void ModeAdverts::Rewarded(const eng::Component* owner, const std::string& placement, std::function<void()> grant) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The reward may come after the asking component is gone, so the callback holds a reference it
  // can test.
  eng::Ref<eng::Component> alive(const_cast<eng::Component*>(owner));
  ads->ShowRewarded(
      [alive, grant = std::move(grant)] {
        if (alive && grant) grant();
      },
      placement);
}

}  // namespace game
