/*
 * Gathers consent at start, passes the answer to the ad service and the splash, and from then on
 * feeds the boot bar's fill to the splash each frame.
 */
#include "game/ads/AdsStartup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ConsentManager.h"
#include "game/ads/SplashBase.h"

namespace game {

ENG_REFLECTION(AdsStartup) {
  t.Field("splash", &AdsStartup::splash).Field("lastMessage", &AdsStartup::lastMessage).Field("accepted", &AdsStartup::accepted);
}

void AdsStartup::Start() {
  eng::Ref<AdsStartup> self(this);
  ConsentManager::GatherConsent(false, false, [self](ConsentStatus status, const std::string& message) {
    const bool personalised = ConsentManager::Provider().CanPersonalise();
    // Set before the self check, because the answer concerns the ad service even if this component
    // has gone by then.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->personalisedAds = personalised;
    (void)status;
    if (!self) return;
    self->lastMessage = message;
    self->accepted = true;
    if (self->splash) self->splash->OnAccept();
  });
}

void AdsStartup::Update() {
  if (accepted && splash && progress) splash->OnLoadingLevel(progress->fillAmount);
}

}  // namespace game
