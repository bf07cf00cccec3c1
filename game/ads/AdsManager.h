#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdProvider.h"
#include "game/ads/AdRequest.h"
#include "game/ads/UserReward.h"

namespace game {

// The ad service: one for the whole run (the boot scene holds it; it keeps
// itself across loads, a later copy destroys its own object), reached through
// Instance. Screens ask it for adverts; it records every request with its kind
// and placement, applies the no-fill setting and the interstitial cap, and
// hands the rest to its provider: the house adverts in a window, the test
// provider in headless runs.
//
// What callers rely on: a reward runs once, on the main thread, one or more
// frames after the call, and only when the advert was watched to the end;
// an interstitial never makes play wait.
class AdsManager : public eng::Component {
 public:
  static inline eng::Ref<AdsManager> Instance;

  // The addresses the menu opens in the system browser (data/ads.json).
  std::string RateUsLink = AdConfig::Default().RateUsLink;
  std::string MoreGames = AdConfig::Default().MoreGames;
  std::string PrivacyPolicy = AdConfig::Default().PrivacyPolicy;
  // Ad unit identifiers per format, and the app-open timing (game seconds).
  std::vector<std::string> BannerIDs{""};
  std::vector<std::string> MrecIDs{""};
  std::vector<std::string> InterstitialIDs{""};
  std::vector<std::string> RewardedIDs{""};
  std::vector<std::string> AppOpenIDs{""};
  float AppOpenTimer = 0.f;
  float NextAppOpenDelay = 30.f;
  // Personalised adverts may be asked for (consent obtained with that choice,
  // or not required). The house adverts are the same either way.
  bool personalisedAds = false;
  // No advert available: rewarded adverts grant nothing, interstitials show nothing.
  bool noFill = false;
  // Interstitials with manners (every request is still recorded): at most one
  // per `interstitialInterval` seconds of play, none in the first
  // `interstitialGrace` seconds of a session, none while the game is paused
  // (time scale 0: the pause panel, the consent form) nor during a quiet
  // moment (a cut scene, a conversation: QuietMoment). Seconds of play are
  // real seconds while the game runs.
  float interstitialInterval = AdConfig::Default().interstitialInterval;
  float interstitialGrace = AdConfig::Default().interstitialGrace;
  // A cut scene or conversation starts (true) or ends (false); nested ones count.
  static void QuietMoment(bool on);
  static bool Quiet() { return quiet_ > 0; }
  float playSeconds() const { return playSeconds_; }

  void ShowRewarded(UserReward reward, const std::string& placementName);
  void ShowInterstitial(const std::string& placementName);
  // The banner strip belongs to the menu, the one screen that asks for it:
  // each scene load takes it down, so it never covers a mode's controls.
  void ShowBanner();
  void HideBanner();

  // "house" or "test": which provider shows the adverts from now on.
  void UseProvider(const std::string& name);
  void SetProvider(std::unique_ptr<AdProvider> provider);
  AdProvider* provider() const { return provider_.get(); }
  int interstitialsShown() const { return interstitialsShown_; }

  // Every request of this run, oldest first (the latest kMaxRequests).
  static constexpr std::size_t kMaxRequests = 1000;
  static const std::vector<AdRequest>& Requests();
  static void ClearRequests();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<AdProvider> provider_;
  bool anyInterstitialShown_ = false;
  float lastInterstitialAt_ = 0.f;  // seconds of play at the last one shown
  float playSeconds_ = 0.f;
  static inline int quiet_ = 0;
  std::uint64_t loadSubscription_ = 0;
  int interstitialsShown_ = 0;
};

}  // namespace game
