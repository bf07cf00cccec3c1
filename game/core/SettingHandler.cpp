/*
 * Loads the three on/off settings from PlayerPrefs at start-up, seeds them on a first run, and
 * flips them on request. Awake does the loading: FirstRun writes the defaults if needed, then
 * ReadSetting fills each text and flag. The Change methods only flip the flag in memory and raise
 * the matching event; they touch neither the store nor the state strings, so storing a new value
 * is up to a listener.
 */
#include "game/core/SettingHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"

namespace game {

ENG_REFLECTION(SettingHandler) {
  t.Field("isOnMusic", &SettingHandler::isOnMusic)
      .Field("musicState", &SettingHandler::musicState)
      .Field("isOnSound", &SettingHandler::isOnSound)
      .Field("soundState", &SettingHandler::soundState)
      .Field("isOnVibration", &SettingHandler::isOnVibration)
      .Field("vibState", &SettingHandler::vibState)
      .Op("GetMusicState", &SettingHandler::GetMusicState)
      .Op("GetSoundState", &SettingHandler::GetSoundState)
      .Op("GetVibrationState", &SettingHandler::GetVibrationState)
      .Op("ChangeMusicSetting", &SettingHandler::ChangeMusicSetting)
      .Op("ChangeSoundSetting", &SettingHandler::ChangeSoundSetting)
      .Op("ChangeVibrationSetting", &SettingHandler::ChangeVibrationSetting);
}

eng::Event<bool> SettingHandler::WithQuietListener() {
  eng::Event<bool> e;
  e.Add([](bool) {});
  return e;
}

void SettingHandler::ResetNotificationsForTests() {
  // Assigning a fresh event drops every subscription at once, so an id a component still holds
  // belongs to the replaced event.
  MusicChanged = WithQuietListener();
  SoundChanged = WithQuietListener();
  VibrationChanged = WithQuietListener();
}

void SettingHandler::ChangeMusicSetting() {
  isOnMusic = !isOnMusic;
  MusicChanged.Raise(isOnMusic);
}

void SettingHandler::ChangeSoundSetting() {
  isOnSound = !isOnSound;
  SoundChanged.Raise(isOnSound);
}

void SettingHandler::ChangeVibrationSetting() {
  isOnVibration = !isOnVibration;
  VibrationChanged.Raise(isOnVibration);
}

void SettingHandler::Awake() {
  PersistentSingleton::Awake();
  // The steps below run on a copy about to be destroyed too; by then
  // "FirstTime" exists, so a copy only reads the settings.
  if (!PlayerPrefs::HasKey(PlayerPrefsHandler::isFirstTime)) FirstRun();
  // Must follow FirstRun: the flags start false, and only reading back the "ON" just written turns
  // them true on a fresh install.
  ReadSetting(PlayerPrefsHandler::music, musicState, isOnMusic);
  ReadSetting(PlayerPrefsHandler::sound, soundState, isOnSound);
  ReadSetting(PlayerPrefsHandler::vibration, vibState, isOnVibration);
}

void SettingHandler::FirstRun() {
  PlayerPrefs::SetString(PlayerPrefsHandler::sound, kOn);
  PlayerPrefs::SetString(PlayerPrefsHandler::music, kOn);
  PlayerPrefs::SetString(PlayerPrefsHandler::vibration, kOn);
  PlayerPrefs::SetInt(PlayerPrefsHandler::isFirstTime, 1);
  if (MoneyManager* cash = MoneyManager::Instance.get()) {
    cash->AddMoney(kFirstRunCash);
  } else {
    // A scene started without the boot scene's cash component: credit the
    // gift straight to the store rather than lose it.
    eng::Debug::EngineLog("SettingHandler: first run without a MoneyManager loaded; the 4000 cash go straight to \"Money\"");
    // Adds to the stored balance instead of overwriting it: 250 becomes 4250.
    PlayerPrefs::SetInt(PlayerPrefsHandler::money, PlayerPrefs::GetInt(PlayerPrefsHandler::money) + kFirstRunCash);
  }
}

void SettingHandler::ReadSetting(const std::string& key, std::string& state, bool& flag) {
  // The text is stored even when it matches neither word, so state and flag can disagree. The
  // comparison is exact: "On" leaves the flag unchanged.
  state = PlayerPrefs::GetString(key);
  if (state == kOn) flag = true;
  else if (state == kOff) flag = false;
}

}  // namespace game
