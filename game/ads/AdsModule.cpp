/*
 * Registers the reflected ad types, adds the analytics flusher to the engine's systems, and adds
 * the scenario commands.
 */
#include "game/ads/AdsModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SystemRegistry.h"
#include "game/ads/AnalyticsFlusher.h"

namespace game {

void RegisterAds() {
  ENG_REGISTER(AdsManager);
  ENG_REGISTER(AdsStartup);
  ENG_REGISTER(AnalyticsManager);
  ENG_REGISTER(ConsentManager);
  ENG_REGISTER(FetchAdmobAdUnits);
  ENG_REGISTER(PrivacyPolicyBtn);
  ENG_REGISTER(QuietWhileShown);
  ENG_REGISTER(RewardedAdAdapter);
  ENG_REGISTER(SplashLoadingDummy);
  // The lambda puts off building the flusher until the registry asks for it.
  eng::SystemRegistry::Add(AnalyticsFlusher::kSystemOrder, [] { return &AnalyticsFlusher::Instance(); });
  AddAdScenarioCommands();
}

}  // namespace game
