/*
 * Takes advert requests, records each one with an outcome, and passes to the current provider
 * those that the no-fill setting and the interstitial cap let through. Record adds a Pending entry
 * to a log shared by the whole process, and SetOutcome later finds that entry by its id, for
 * rewarded adverts from a callback that the provider runs. Awake claims Instance and picks a
 * provider; without one, requests end as NoFill. Update counts the seconds of play that the cap is
 * measured in.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ads/AdConfig.h"
#include "game/ads/HouseAdProvider.h"
#include "game/ads/TestAdProvider.h"

namespace game {

ENG_REFLECTION(AdsManager) {
  t.Static("Instance", &AdsManager::Instance)
      .Field("RateUsLink", &AdsManager::RateUsLink)
      .Field("MoreGames", &AdsManager::MoreGames)
      .Field("PrivacyPolicy", &AdsManager::PrivacyPolicy)
      .Field("BannerIDs", &AdsManager::BannerIDs)
      .Field("MrecIDs", &AdsManager::MrecIDs)
      .Field("InterstitialIDs", &AdsManager::InterstitialIDs)
      .Field("RewardedIDs", &AdsManager::RewardedIDs)
      .Field("AppOpenIDs", &AdsManager::AppOpenIDs)
      .Field("AppOpenTimer", &AdsManager::AppOpenTimer)
      .Field("NextAppOpenDelay", &AdsManager::NextAppOpenDelay)
      .Field("personalisedAds", &AdsManager::personalisedAds)
      .Property("quiet", [](AdsManager&) { return eng::Value(AdsManager::Quiet()); })
      .Field("noFill", &AdsManager::noFill)
      .Field("interstitialInterval", &AdsManager::interstitialInterval)
      .Field("interstitialGrace", &AdsManager::interstitialGrace)
      .Property("playSeconds", [](AdsManager& a) { return eng::Value(a.playSeconds()); })
      .Property("quiet", [](AdsManager&) { return eng::Value(AdsManager::Quiet()); })
      .Property("provider", [](AdsManager& a) { return eng::Value(a.provider() ? a.provider()->Name() : ""); })
      .Property("interstitialsShown", [](AdsManager& a) { return eng::Value(a.interstitialsShown()); })
      .Property("showingAdvert", [](AdsManager& a) { return eng::Value(a.provider() && a.provider()->IsShowing()); })
      .Property("bannerShown", [](AdsManager& a) { return eng::Value(a.provider() && a.provider()->IsBannerShown()); })
      .Op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .Op("ShowBanner", &AdsManager::ShowBanner)
      .Op("HideBanner", &AdsManager::HideBanner)
      .Op("UseProvider", &AdsManager::UseProvider);
}

namespace {

struct Log {
  std::vector<AdRequest> requests;
  std::uint64_t next = 0;
};

Log& L() {
  static Log l;
  return l;
}

// Returns the id SetOutcome needs later. Ids start at 1 and keep rising after ClearRequests, so an
// old callback cannot touch a newer entry. When 1000 entries are held, the oldest leaves before
// the new one is added.
std::uint64_t Record(AdKind kind, const std::string& placement) {
  Log& l = L();
  if (l.requests.size() >= AdsManager::kMaxRequests) l.requests.erase(l.requests.begin());
  l.requests.push_back({++l.next, kind, placement, eng::Time::realtimeSinceStartup, AdOutcome::Pending});
  return l.next;
}

void SetOutcome(std::uint64_t id, AdOutcome outcome) {
  for (auto it = L().requests.rbegin(); it != L().requests.rend(); ++it)
    if (it->id == id) {
      it->outcome = outcome;
      return;
    }
}

}  // namespace

const std::vector<AdRequest>& AdsManager::Requests() { return L().requests; }
void AdsManager::ClearRequests() { L().requests.clear(); }

void AdsManager::Awake() {
  // A second copy leaves before it subscribes or gets a provider, so its OnDestroy has nothing to
  // undo.
  if (Instance && Instance.get() != this) {
    eng::SceneObject::Destroy(&gameObject());
    return;
  }
  Instance = this;
  eng::SceneObject::DontDestroyOnLoad(&transform().root()->gameObject());
  loadSubscription_ = eng::SceneManager::sceneLoaded.Add([this](const std::string&) { HideBanner(); });
  // Headless and scripted runs (tests, scenarios) never sit through a countdown.
  if (!provider_) UseProvider(eng::Application::isHeadless || eng::Application::isScripted ? "test" : "house");
}

void AdsManager::UseProvider(const std::string& name) {
  if (name == "house") SetProvider(std::make_unique<HouseAdProvider>(AdConfig::Default()));
  else if (name == "test") SetProvider(std::make_unique<TestAdProvider>());
  else eng::Debug::EngineLog("AdsManager: no advert provider \"" + name + "\" (house or test)");
}

void AdsManager::SetProvider(std::unique_ptr<AdProvider> provider) {
  // Read before the old provider goes, so a banner that was up is put up again by the new one.
  // Attach comes before ShowBanner because the house provider builds its banner under the host.
  const bool banner = provider_ && provider_->IsBannerShown();
  provider_ = std::move(provider);
  if (!provider_) return;
  provider_->Attach(*this);
  if (banner) provider_->ShowBanner();
}

void AdsManager::ShowRewarded(UserReward reward, const std::string& placementName) {
  const std::uint64_t id = Record(AdKind::Rewarded, placementName);
  if (noFill || !provider_) {
    SetOutcome(id, AdOutcome::NoFill);
    if (provider_) provider_->NoFillNotice();
    return;
  }
  if (provider_->IsShowing()) {
    SetOutcome(id, AdOutcome::Busy);
    return;
  }
  // The grant runs at most once, whatever the provider reports afterwards.
  auto grant = std::make_shared<UserReward>(std::move(reward));
  provider_->ShowRewarded(placementName, [id, grant](AdOutcome outcome) {
    SetOutcome(id, outcome);
    if (outcome != AdOutcome::Granted || !*grant) return;
    // Emptied before the call, so a repeated Granted, even one raised from inside the reward,
    // finds nothing to run.
    UserReward once = std::move(*grant);
    *grant = nullptr;
    once();
  });
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
  const std::uint64_t id = Record(AdKind::Interstitial, placementName);
  if (noFill || !provider_) {
    SetOutcome(id, AdOutcome::NoFill);
    return;
  }
  const float now = playSeconds_;
  // With an interval of 60 and the last one shown at 100 seconds of play, a request at 159 is too
  // soon and one at 160 is not. The flag keeps the starting value of lastInterstitialAt_ from
  // counting as an advert shown at 0.
  const bool tooSoon = now < interstitialGrace || (anyInterstitialShown_ && now - lastInterstitialAt_ < interstitialInterval);
  if (tooSoon || eng::Time::timeScale == 0.f || Quiet()) {
    SetOutcome(id, AdOutcome::Capped);
    return;
  }
  if (!provider_->ShowInterstitial(placementName)) {
    SetOutcome(id, AdOutcome::Busy);
    return;
  }
  // Only an advert that was shown restarts the interval; capped and busy requests leave it alone.
  SetOutcome(id, AdOutcome::Shown);
  anyInterstitialShown_ = true;
  lastInterstitialAt_ = now;
  ++interstitialsShown_;
}

void AdsManager::ShowBanner() {
  const std::uint64_t id = Record(AdKind::Banner, "");
  if (noFill || !provider_) {
    SetOutcome(id, AdOutcome::NoFill);
    return;
  }
  provider_->ShowBanner();
  SetOutcome(id, AdOutcome::Shown);
}

void AdsManager::HideBanner() {
  if (provider_) provider_->HideBanner();
}

// Two starts and one end leave 1, still quiet. The floor at 0 stops a stray end from giving -1,
// which would cancel out the next start.
void AdsManager::QuietMoment(bool on) { quiet_ = std::max(0, quiet_ + (on ? 1 : -1)); }

void AdsManager::Update() {
  // Unscaled time, so slow motion counts in full, while a time scale of 0 stops the count.
  if (eng::Time::timeScale > 0.f) playSeconds_ += eng::Time::unscaledDeltaTime;
  if (provider_) provider_->Tick();
}

void AdsManager::OnDestroy() {
  // The handler captures this, so it must be removed before the object goes.
  if (loadSubscription_) eng::SceneManager::sceneLoaded.Remove(loadSubscription_);
  loadSubscription_ = 0;
  // The provider's screens and routines go while this object is still whole.
  provider_.reset();
}

}  // namespace game
