/*
 * Keeps the current ad unit identifiers and copies them into the ad service from two directions.
 * StartUp loads the stored record after 1 second and applies it 0.2 seconds later; a remote fetch,
 * delivered through Poll in Update, saves and applies a valid record when it arrives. Both go
 * through RemoteAdUnits, which SetIDs reads, so it must be filled before SetIDs runs.
 */
#include "game/ads/FetchAdmobAdUnits.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"
#include "game/core/PlayerPrefs.h"

namespace game {

ENG_REFLECTION(FetchAdmobAdUnits) {
  t.Property("BannerID", [](FetchAdmobAdUnits& f) { return eng::Value(f.RemoteAdUnits.BannerID); })
      .Property("MrecID", [](FetchAdmobAdUnits& f) { return eng::Value(f.RemoteAdUnits.MrecID); })
      .Property("InterstitialID", [](FetchAdmobAdUnits& f) { return eng::Value(f.RemoteAdUnits.InterstitialID); })
      .Property("RewardedID", [](FetchAdmobAdUnits& f) { return eng::Value(f.RemoteAdUnits.RewardedID); })
      .Property("AppOpenID", [](FetchAdmobAdUnits& f) { return eng::Value(f.RemoteAdUnits.AppOpenID); })
      .Op("Load", &FetchAdmobAdUnits::Load)
      .Op("SetIDs", &FetchAdmobAdUnits::SetIDs);
}

void FetchAdmobAdUnits::OnEnable() {
  // A subscription of 0 means none, so enabling twice does not add a second handler.
  if (!subscription_)
    subscription_ = RemoteConfig::Instance().FetchCompleted.Add([this](const RemoteConfig::Response& r) { OnFetchCompleted(r); });
}

void FetchAdmobAdUnits::OnDisable() {
  if (subscription_) RemoteConfig::Instance().FetchCompleted.Remove(subscription_);
  subscription_ = 0;
}

void FetchAdmobAdUnits::Start() {
  // The routine and the fetch run side by side. A remote record that arrives within the first
  // second is already stored, so Load reads it back and does not undo it.
  StartRoutine(StartUp());
  RemoteConfig::Instance().Fetch();
}

// The remote answer arrives off the main thread; it is handed over here.
void FetchAdmobAdUnits::Update() { RemoteConfig::Instance().Poll(); }

eng::Routine FetchAdmobAdUnits::StartUp() {
  co_await eng::Seconds(kLoadAfter);
  Load();
  co_await eng::Seconds(kSetIdsAfter);
  SetIDs();
}

void FetchAdmobAdUnits::OnFetchCompleted(const RemoteConfig::Response& response) {
  if (!response.success) return;
  const std::string json = RemoteConfig::Instance().GetJson(AdUnitsKey, "{}");
  if (json.size() < 3) return;  // "{}" or nothing: no update
  std::string error, note;
  const std::optional<AdmobAdUnits> units = AdmobAdUnits::Parse(json, error, &note);
  if (!units) {
    eng::Debug::EngineLog("remote \"" + AdUnitsKey + "\" ignored: " + error);
    return;
  }
  if (!note.empty()) eng::Debug::EngineLog("remote \"" + AdUnitsKey + "\": " + note);
  // Saved first, as SetIDs copies from RemoteAdUnits, which Save fills.
  Save(*units);
  SetIDs();
}

void FetchAdmobAdUnits::Load() {
  if (PlayerPrefs::HasKey(AdUnitsKey)) {
    std::string error, note;
    const std::optional<AdmobAdUnits> units = AdmobAdUnits::Parse(PlayerPrefs::GetString(AdUnitsKey), error, &note);
    if (units) {
      if (!note.empty()) eng::Debug::EngineLog("stored \"" + AdUnitsKey + "\": " + note);
      RemoteAdUnits = *units;
      return;
    }
    // A stored record that cannot be read is replaced whole by the defaults.
    eng::Debug::EngineLog("stored \"" + AdUnitsKey + "\" unreadable (" + error + "); the built-in identifiers replace it");
  }
  // Reached with no stored record as well as with an unreadable one; both end with the defaults in
  // memory and in the store.
  Save(AdmobAdUnits());
}

void FetchAdmobAdUnits::Save(const AdmobAdUnits& value) {
  RemoteAdUnits = value;
  PlayerPrefs::SetString(AdUnitsKey, value.ToJson());
  PlayerPrefs::Save();
}

void FetchAdmobAdUnits::SetIDs() {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // Only the first slot is replaced; further entries stay as they are, and an empty list gains a
  // slot so that ids[0] exists.
  auto put = [](std::vector<std::string>& ids, const std::string& id) {
    if (ids.empty()) ids.emplace_back();
    ids[0] = id;
  };
  put(ads->MrecIDs, RemoteAdUnits.MrecID);
  put(ads->AppOpenIDs, RemoteAdUnits.AppOpenID);
  put(ads->BannerIDs, RemoteAdUnits.BannerID);
  put(ads->RewardedIDs, RemoteAdUnits.RewardedID);
  put(ads->InterstitialIDs, RemoteAdUnits.InterstitialID);
}

}  // namespace game
