#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/SceneNames.h"
#include "game/menu/CareerLevels.h"

namespace eng {
class KeyTarget;
class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

// The main menu's controller (scene "Main"): the cash balance, the choice of
// play mode, the settings toggles, adverts for cash, the career level grid
// and the chain of mode unlocks. Every scene it starts goes through a
// one-second loading bar with one interstitial.
class Main : public eng::Component {
 public:
  static inline const std::string kDealershipScene = SceneNames::kDealership;
  static inline const std::string kRacingScene = SceneNames::kRacing;
  static constexpr float kClickVolume = 0.4f;
  static constexpr int kCoinsReward = 1000;
  static constexpr float kLoadingSeconds = 1.f;
  static constexpr float kLoadingAdvertAfter = 0.25f;
  static constexpr float kAdvertPanelSeconds = 2.f;
  static constexpr float kAdvertPanelAdvertAfter = 1.f;
  static constexpr float kCloseDelay = 2.5f;

  // The menu of the loaded "Main" scene.
  static inline eng::Ref<Main> Instance;

  eng::Ref<eng::SceneObject> mainMenu;          // first page
  eng::Ref<eng::SceneObject> modesMenu;         // mode selection page
  eng::Ref<eng::SceneObject> dayNightPanel;     // day or night for the open world
  eng::Ref<eng::SceneObject> careerModeLevels;  // career level grid page
  eng::Ref<eng::ScrollRect> cM_ScrollerRect;
  eng::Ref<eng::RectTransform> cM_LevelContainer;
  std::vector<eng::Ref<eng::SceneObject>> currentModeSprites;  // one icon per mode number
  // The grid's cells, one entry per level index in each array.
  std::vector<eng::Ref<eng::Button>> careerLevels;
  std::vector<eng::Ref<eng::SceneObject>> careerLevelsSelectedBG;
  std::vector<eng::Ref<eng::SceneObject>> careerLevelsLockedBG;
  std::vector<eng::Ref<eng::Text>> careerLevelsStatus;
  std::vector<eng::Ref<eng::Image>> careerLevelSelected;  // the next level's marker
  eng::Ref<eng::Text> currency;        // cash on the first page
  eng::Ref<eng::Text> currencyOnMode;  // cash on the mode page
  int currentCash = 0;                 // last balance read from "Money"
  eng::Ref<eng::SceneObject> settings;
  eng::Ref<eng::Button> sound;
  eng::Ref<eng::Button> music;
  eng::Ref<eng::Button> vibration;
  eng::Ref<eng::Image> sprOn;   // the toggles' "on" look
  eng::Ref<eng::Image> sprOff;  // and their "off" look
  eng::Ref<eng::SceneObject> loading;  // scene-loading overlay
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<eng::SceneObject> exitPanel;  // quit confirmation
  bool canExit = true;                   // the back key opens the quit confirmation
  // The quit button's back-key mark: the back key presses it with nothing
  // open over the first page, and only while `canExit` (kept in step each frame).
  eng::Ref<eng::KeyTarget> quitKey;
  eng::Ref<eng::SceneObject> WatchVideoPanel;  // cash for an advert
  eng::Ref<eng::SceneObject> nightModeUnlockPanel;
  eng::Ref<eng::Text> unlockVideoCount;
  eng::Ref<eng::SceneObject> nightModeLockBtn;
  eng::Ref<eng::SceneObject> openWorldLockPanel;
  eng::Ref<eng::SceneObject> openWorldUnlockParticle;
  eng::Ref<eng::SceneObject> openWorldNewIcon;
  eng::Ref<eng::SceneObject> parkingLockPanel;
  eng::Ref<eng::SceneObject> parkingUnlockParticle;
  eng::Ref<eng::SceneObject> parkingNewIcon;
  eng::Ref<eng::SceneObject> freeModeLockPanel;
  eng::Ref<eng::SceneObject> freeModeUnlockParticle;
  eng::Ref<eng::SceneObject> freeModeNewIcon;
  eng::Ref<eng::SceneObject> loadingAdPanel;  // shown for two seconds before an interstitial
  eng::Ref<eng::Image> loadingAdSlider;
  eng::Ref<eng::Text> loadingAdPer;
  float waitTime = kLoadingSeconds;  // length of the running bar, seconds
  int completedRides = 0;            // "CompletedRides"
  int CMLevels = 0;                  // "CM_Levels" (reflected as _CMLevels)
  int PMRides = 0;                   // "CompletedParkingRides" (reflected as _PMRides)
  int levelNoToUnlock = 0;           // the level waiting for its unlock advert

  // --- pages, modes and loading ---
  void Next(std::string screenName);
  void Back();
  void Modes(std::string Mode);
  void SelectMode(std::string mode);
  void PlayMode();
  void ChangeModeSelected();
  void SetModeNumber(int number);
  void LoadNextScene();
  void LoadFunction(std::string functionName);
  // The loading bar for `sceneName` (the garage and mode cards bind it too).
  // A scene this build does not have is refused with one engine log line.
  void LoadAsync(std::string sceneName);
  // --- quitting ---
  void OnClickExit();
  void OnClickNoExit();
  void OnQuit();
  void CanExitGame(bool exitStatus);
  // --- settings ---
  void OpenSettings();
  void SwitchMusic();
  void SwitchSound();
  void SwitcVibration();
  void ApplySettings();
  void ClickSound();
  // --- adverts and links ---
  void RewardedAdForCoins(std::string placementName);
  void RewardCoins(int rewardAmount);
  void StaticAds(std::string param);
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();
  void CloseAfterDelay(eng::SceneObject* panel);
  // --- career levels and mode unlocks ---
  void SetupCareerModeLevels();
  void LoadCareerModeLevel(int lvlInd);
  void UnlockLevel();
  void UnlockModes();
  void CheckNightModeUnlock();
  void RewardedAdForUnlockNightMode(std::string placementName);
  void IncreaseModeVideoCount();
  void SnapTo(eng::ScrollRect* scrollRect, eng::RectTransform* contentPanel, eng::RectTransform* target);

  // The scene PlayMode starts for the current mode number.
  static const std::string& PlayModeScene();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void AllowQuit(bool on);
  eng::Routine LoadAsyncRoutine(std::string sceneName);
  eng::Routine Loading(std::function<void()> action, std::string event_detail);
  eng::Routine AddCashRewardDelay(int rewardAmount);
  eng::Routine DelayClose(eng::Ref<eng::SceneObject> screen);

  CareerLevels::Cells Cells() const;
  void ShowCash();
  void ShowOnlyModeIcon();
  void SetModeIcon(int number, bool shown);
  void RefreshMusicToggle();
  void RefreshSoundToggle();
  void RefreshVibrationToggle();
  void ShowLook(eng::Button* toggle, bool on);
  void ShowNightModeCount(int count);
  void HideNightModeLock();
  static void ClearStuntRestart();

  eng::RoutineHandle loadRoutine_;
  std::set<std::string> refused_;  // scenes asked for that this build lacks (logged once each)
};

}  // namespace game
