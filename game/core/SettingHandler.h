#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The three player settings (music, sound effects, vibration), held for the
// whole run, and the game's first-run set-up. Every change is announced to
// listeners; the scene's music and sound players react to it and are the ones
// that write "Music" and "Sound" back to the store.
//
// First run ("FirstTime" missing): the three settings are written "ON",
// "FirstTime" = 1, and MoneyManager::Instance adds 4000. The boot scene places
// the cash component before this one, so it has already seeded its 250 and a
// fresh install always starts at 4250.
class SettingHandler : public PersistentSingleton<SettingHandler> {
 public:
  static constexpr int kFirstRunCash = 4000;
  static inline const std::string kOn = "ON";
  static inline const std::string kOff = "OFF";

  bool isOnMusic = false;
  std::string musicState;
  bool isOnSound = false;
  std::string soundState;
  bool isOnVibration = false;
  std::string vibState;

  // A notification holding one listener that does nothing.
  static eng::Event<bool> WithQuietListener();

  // Raised with the new value, in subscription order, before the change
  // operation returns. Each starts with one listener that does nothing, so
  // raising one never lacks a listener; components add and remove theirs.
  static inline eng::Event<bool> MusicChanged = WithQuietListener();
  static inline eng::Event<bool> SoundChanged = WithQuietListener();
  static inline eng::Event<bool> VibrationChanged = WithQuietListener();

  bool GetMusicState() { return isOnMusic; }
  bool GetSoundState() { return isOnSound; }
  bool GetVibrationState() { return isOnVibration; }
  void ChangeMusicSetting();
  void ChangeSoundSetting();
  void ChangeVibrationSetting();

  void Awake() override;

  // Back to one do-nothing listener each (tests).
  static void ResetNotificationsForTests();

 private:
  void FirstRun();
  // "ON" → true, "OFF" → false, anything else leaves `flag` as it is.
  static void ReadSetting(const std::string& key, std::string& state, bool& flag);
};

}  // namespace game
