/*
 * Sends the player to the privacy address with or without an AdsManager: when there is none, the
 * address comes from the default config and no timer is touched.
 */
#include "game/ads/PrivacyPolicyBtn.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdsManager.h"

namespace game {

ENG_REFLECTION(PrivacyPolicyBtn) { t.Op("VisitWebsite", &PrivacyPolicyBtn::VisitWebsite); }

void PrivacyPolicyBtn::VisitWebsite() {
  AdsManager* ads = AdsManager::Instance.get();
  if (ads) ads->AppOpenTimer = eng::Time::time + ads->NextAppOpenDelay;
  eng::Application::OpenURL(ads ? ads->PrivacyPolicy : AdConfig::Default().PrivacyPolicy);
}

}  // namespace game
