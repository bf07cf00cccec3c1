/*
 * Runs the menu: its pages, settings, adverts, career grid, mode unlocks and the move to a play
 * scene. Start reads the stored progress into fields first, and the grid, cash display and mode
 * locks are then drawn from them. Scene changes go through LoadAsync, which refuses unregistered
 * scenes and runs one load at a time, or through LoadFunction, which waits behind the advert panel
 * before it acts. Rewarded adverts report back through callbacks that update the store and redraw
 * what changed. Scene references may be empty, and the helpers skip those.
 */
#include "game/menu/Main.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"
#include "game/core/SoundBase.h"
#include "game/menu/CareerLevels.h"
#include "game/menu/ModeUnlocks.h"
#include "game/modes/Toast.h"

namespace game {

// The quoted names are separate from the C++ members: "_CMLevels" stands for CMLevels and
// "_PMRides" for PMRides. Renaming a member leaves its quoted name as it was, and anything that
// looks it up by name depends on that.
ENG_REFLECTION(Main) {
  t.Static("Instance", &Main::Instance)
      .Field("mainMenu", &Main::mainMenu)
      .Field("modesMenu", &Main::modesMenu)
      .Field("dayNightPanel", &Main::dayNightPanel)
      .Field("careerModeLevels", &Main::careerModeLevels)
      .Field("cM_ScrollerRect", &Main::cM_ScrollerRect)
      .Field("cM_LevelContainer", &Main::cM_LevelContainer)
      .Field("currentModeSprites", &Main::currentModeSprites)
      .Field("careerLevels", &Main::careerLevels)
      .Field("careerLevelsSelectedBG", &Main::careerLevelsSelectedBG)
      .Field("careerLevelsLockedBG", &Main::careerLevelsLockedBG)
      .Field("careerLevelsStatus", &Main::careerLevelsStatus)
      .Field("careerLevelSelected", &Main::careerLevelSelected)
      .Field("currency", &Main::currency)
      .Field("currencyOnMode", &Main::currencyOnMode)
      .Field("currentCash", &Main::currentCash)
      .Field("settings", &Main::settings)
      .Field("sound", &Main::sound)
      .Field("music", &Main::music)
      .Field("vibration", &Main::vibration)
      .Field("sprOn", &Main::sprOn)
      .Field("sprOff", &Main::sprOff)
      .Field("loading", &Main::loading)
      .Field("loadingPer", &Main::loadingPer)
      .Field("loadingBar", &Main::loadingBar)
      .Field("exitPanel", &Main::exitPanel)
      .Field("canExit", &Main::canExit)
      .Field("WatchVideoPanel", &Main::WatchVideoPanel)
      .Field("nightModeUnlockPanel", &Main::nightModeUnlockPanel)
      .Field("unlockVideoCount", &Main::unlockVideoCount)
      .Field("nightModeLockBtn", &Main::nightModeLockBtn)
      .Field("openWorldLockPanel", &Main::openWorldLockPanel)
      .Field("openWorldUnlockParticle", &Main::openWorldUnlockParticle)
      .Field("openWorldNewIcon", &Main::openWorldNewIcon)
      .Field("parkingLockPanel", &Main::parkingLockPanel)
      .Field("parkingUnlockParticle", &Main::parkingUnlockParticle)
      .Field("parkingNewIcon", &Main::parkingNewIcon)
      .Field("freeModeLockPanel", &Main::freeModeLockPanel)
      .Field("freeModeUnlockParticle", &Main::freeModeUnlockParticle)
      .Field("freeModeNewIcon", &Main::freeModeNewIcon)
      .Field("loadingAdPanel", &Main::loadingAdPanel)
      .Field("loadingAdSlider", &Main::loadingAdSlider)
      .Field("loadingAdPer", &Main::loadingAdPer)
      .Field("waitTime", &Main::waitTime)
      .Field("completedRides", &Main::completedRides)
      .Field("_CMLevels", &Main::CMLevels)
      .Field("_PMRides", &Main::PMRides)
      .Field("levelNoToUnlock", &Main::levelNoToUnlock)
      .Op("Next", &Main::Next)
      .Op("Back", &Main::Back)
      .Op("Modes", &Main::Modes)
      .Op("SelectMode", &Main::SelectMode)
      .Op("PlayMode", &Main::PlayMode)
      .Op("ChangeModeSelected", &Main::ChangeModeSelected)
      .Op("SetModeNumber", &Main::SetModeNumber)
      .Op("LoadNextScene", &Main::LoadNextScene)
      .Op("LoadFunction", &Main::LoadFunction)
      .Op("LoadAsync", &Main::LoadAsync)
      .Op("OnClickExit", &Main::OnClickExit)
      .Op("OnClickNoExit", &Main::OnClickNoExit)
      .Op("OnQuit", &Main::OnQuit)
      .Op("CanExitGame", &Main::CanExitGame)
      .Op("OpenSettings", &Main::OpenSettings)
      .Op("SwitchMusic", &Main::SwitchMusic)
      .Op("SwitchSound", &Main::SwitchSound)
      .Op("SwitcVibration", &Main::SwitcVibration)
      .Op("ApplySettings", &Main::ApplySettings)
      .Op("ClickSound", &Main::ClickSound)
      .Op("RewardedAdForCoins", &Main::RewardedAdForCoins)
      .Op("RewardCoins", &Main::RewardCoins)
      .Op("StaticAds", &Main::StaticAds)
      .Op("MoreGames", &Main::MoreGames)
      .Op("RateUsLink", &Main::RateUsLink)
      .Op("PrivacyPolicyLink", &Main::PrivacyPolicyLink)
      .Op("CloseAfterDelay", &Main::CloseAfterDelay)
      .Op("SetupCareerModeLevels", &Main::SetupCareerModeLevels)
      .Op("LoadCareerModeLevel", &Main::LoadCareerModeLevel)
      .Op("UnlockLevel", &Main::UnlockLevel)
      .Op("UnlockModes", &Main::UnlockModes)
      .Op("CheckNightModeUnlock", &Main::CheckNightModeUnlock)
      .Op("RewardedAdForUnlockNightMode", &Main::RewardedAdForUnlockNightMode)
      .Op("IncreaseModeVideoCount", &Main::IncreaseModeVideoCount)
      .Op("SnapTo", &Main::SnapTo)
      // The engine's quit hook, callable as the window closing would call it.
      .Op("OnApplicationQuit", &Main::OnApplicationQuit);
}

namespace {

// An empty reference is skipped, so a page or icon that was not assigned costs nothing.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// SetModeNumber accepts any integer, so an index from there may lie outside the list; such an
// index changes nothing.
void ShowAt(const std::vector<eng::Ref<eng::SceneObject>>& list, int i, bool on) {
  if (i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)])
    list[static_cast<std::size_t>(i)]->SetActive(on);
}

// Null while there is no manager. Each caller tests for that, so the menu works without adverts.
AdsManager* Ads() { return AdsManager::Instance.get(); }

// "12%" from a share of one hundred, halves to the even neighbour.
std::string WholePercent(float hundredths) {
  // Rounds before the cast, which alone would cut 12.9 down to 12. With the rounding, 12.9 gives
  // 13, 12.5 gives 12 and 13.5 gives 14.
  return eng::Format::Plain(static_cast<long long>(eng::Format::RoundHalfEven(static_cast<double>(hundredths)))) + "%";
}

}  // namespace

// --- engine hooks ---------------------------------------------------------

void Main::Awake() { Instance = this; }

void Main::OnEnable() { AllowQuit(true); }

// The three counters are read first because the calls below depend on them: SetupCareerModeLevels
// uses CMLevels, and UnlockModes uses all three.
void Main::Start() {
  ClearStuntRestart();
  CMLevels = PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels);
  PMRides = PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedParkingRides);
  completedRides = PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides);
  SetupCareerModeLevels();
  currentCash = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  ShowCash();
  // Both flags are requests to open on the mode page. They are cleared as they are used, so a
  // later start of the menu shows the main page again unless one is set anew.
  if (GameConstants::CareerDayNextRide || GameConstants::BackToModeSelection) {
    GameConstants::CareerDayNextRide = false;
    GameConstants::BackToModeSelection = false;
    Show(mainMenu, false);
    Show(modesMenu, true);
  }
  ShowOnlyModeIcon();
  UnlockModes();
  CheckNightModeUnlock();
  if (AdsManager* ads = Ads()) ads->ShowBanner();
}

void Main::Update() { AllowQuit(canExit); }  // a script may set the flag itself

// The back key itself is the UI's (the topmost open panel's close button
// first, then the quit button); the menu only says whether it may quit.
void Main::AllowQuit(bool on) {
  canExit = on;
  // Update calls this every frame, so the key is touched only when its state differs from the
  // flag.
  if (eng::KeyTarget* k = quitKey.get(); k && k->enabled() != on) k->SetEnabled(on);
}

void Main::OnApplicationQuit() {
  // A listing is dropped when the game is closed from the menu; its title stays.
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_ForSalePrice);
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_Sell);
}

void Main::OnDestroy() {
  // Another menu may already have put itself here in its Awake; clearing without the test would
  // drop that one.
  if (Instance.get() == this) Instance = nullptr;
}

// --- pages, modes and loading ---------------------------------------------

void Main::Next(std::string /*screenName*/) {
  ClickSound();
  Show(mainMenu, false);
  Show(careerModeLevels, false);
  Show(dayNightPanel, false);
  Show(modesMenu, true);
  AllowQuit(false);
  ShowOnlyModeIcon();
}

void Main::Back() {
  ClickSound();
  Show(careerModeLevels, false);
  Show(mainMenu, true);
}

// Only "Racing" records itself as the selected mode here. "OpenWorld" loads nothing yet and moves
// on to the day and night panel; a name other than these three does nothing.
void Main::Modes(std::string Mode) {
  if (Mode == "Career") {
    LoadAsync(kDealershipScene);
  } else if (Mode == "Racing") {
    GameConstants::SelectedMode = "Racing";
    LoadAsync(kRacingScene);
  } else if (Mode == "OpenWorld") {
    Show(modesMenu, false);
    Show(dayNightPanel, true);
  }
}

void Main::SelectMode(std::string mode) { GameConstants::SelectedMode = std::move(mode); }

// 0 leads to the dealership and every other number to racing. ComingSoon asks the same function,
// so the scene it checks is the one PlayMode would load.
const std::string& Main::PlayModeScene() {
  return GameConstants::ModeNumber != 0 ? kRacingScene : kDealershipScene;
}

void Main::PlayMode() { LoadAsync(PlayModeScene()); }

void Main::ChangeModeSelected() {
  // The old icon has to be hidden before the number changes, since the number is what finds it.
  SetModeIcon(GameConstants::ModeNumber, false);
  // Toggles between 0 and 1; any other number, such as 3, goes back to 0.
  GameConstants::ModeNumber = GameConstants::ModeNumber == 0 ? 1 : 0;
  SetModeIcon(GameConstants::ModeNumber, true);
}

void Main::SetModeNumber(int number) { GameConstants::ModeNumber = number; }

void Main::LoadNextScene() { LoadAsync(kDealershipScene); }

// All three names wait behind the advert panel, but only "Modes" ends in a scene load; "Menu" and
// "ModesLevel" end in Back and differ in the advert placement alone. An unknown name just makes
// the click sound.
void Main::LoadFunction(std::string functionName) {
  ClickSound();
  // The actions below run only after the wait, so they hold a Ref and test it instead of capturing
  // a bare `this`.
  eng::Ref<Main> self(this);
  if (functionName == "Modes") {
    // The action below calls LoadScene directly and so bypasses the check in LoadAsync; without
    // this test the panel would fill for a scene that is not registered.
    if (!eng::SceneManager::IsRegistered(kDealershipScene)) {
      LoadAsync(kDealershipScene);  // refused, with its log line
      return;
    }
    StartRoutine(Loading([] { eng::SceneManager::LoadScene(kDealershipScene); }, "_Menu_Loading"));
  } else if (functionName == "Menu") {
    // Back does not hide modesMenu, so it has to be hidden here.
    Show(modesMenu, false);
    StartRoutine(Loading([self] { if (self) self->Back(); }, "_Menu"));
  } else if (functionName == "ModesLevel") {
    Show(modesMenu, false);
    StartRoutine(Loading([self] { if (self) self->Back(); }, "_Levels"));
  }
}

void Main::LoadAsync(std::string sceneName) {
  // The controls that lead to a scene this build lacks are locked; this is
  // the last guard, so that the overlay never waits for a load that cannot come.
  if (!eng::SceneManager::IsRegistered(sceneName)) {
    // insert reports true only for a name not yet in the set, so repeated taps on the same control
    // log a single line per scene.
    if (refused_.insert(sceneName).second)
      eng::Debug::EngineLog("Main: there is no scene \"" + sceneName + "\" in this build; the loading bar does not start");
    return;
  }
  // A second tap during the wait would otherwise start another routine, with its own advert and
  // its own LoadScene.
  if (eng::Routines::IsRunning(loadRoutine_)) return;  // one load at a time
  loadRoutine_ = StartRoutine(LoadAsyncRoutine(std::move(sceneName)));
  eng::Application::ReleaseUnusedAssets();
}

// The name is taken by value because the routine outlives the call: the coroutine keeps its own
// copy across the waits, where a reference could be left dangling.
eng::Routine Main::LoadAsyncRoutine(std::string sceneName) {
  bool advertShown = false;
  float elapsed = 0.f;
  // waitTime is a field shared with Loading, so each routine sets its own length before dividing
  // by it.
  waitTime = kLoadingSeconds;
  float fill = 0.f;
  if (loadingBar) loadingBar->fillAmount = fill;
  Show(modesMenu, false);
  Show(loading, true);
  while (true) {
    // Tested before the fill is worked out again. The pass that brings the bar to 1 still waits
    // for a frame, so the full bar can be seen, and the next pass loads the scene.
    if (fill >= 1.f) {
      eng::SceneManager::LoadScene(sceneName);
      co_return;
    }
    // The last frame usually overshoots the end, hence the clamp. With a wait of 4 seconds, 1
    // second gives 0.25 and 4.1 seconds gives 1.
    fill = std::clamp(elapsed / waitTime, 0.f, 1.f);
    if (loadingBar) loadingBar->fillAmount = fill;
    elapsed += eng::Time::deltaTime;
    if (loadingPer) loadingPer->text = WholePercent(elapsed * 100.f);
    if (elapsed > kLoadingAdvertAfter && !advertShown) {
      // Set before the manager is looked up, so a load makes one attempt at an advert, whether or
      // not a manager exists.
      advertShown = true;
      if (AdsManager* ads = Ads()) ads->ShowInterstitial("_Menu_Loading");
    }
    co_await eng::NextFrame();
  }
}

// The counterpart of LoadAsyncRoutine for the advert panel: the same fill and wait, but what
// happens at the end is handed in as `action`. Both parameters are taken by value so that they
// last through the waits.
eng::Routine Main::Loading(std::function<void()> action, std::string event_detail) {
  bool advertShown = false;
  float elapsed = 0.f;
  waitTime = kAdvertPanelSeconds;
  float fill = 0.f;
  if (loadingAdSlider) loadingAdSlider->fillAmount = fill;
  Show(loadingAdPanel, true);
  while (true) {
    if (fill >= 1.f) {
      // Calling an empty std::function throws, so a missing action is skipped.
      if (action) action();
      co_return;  // the panel stays up: the scene hides it (CloseAfterDelay)
    }
    fill = std::clamp(elapsed / waitTime, 0.f, 1.f);
    if (loadingAdSlider) loadingAdSlider->fillAmount = fill;
    elapsed += eng::Time::deltaTime;
    if (loadingAdPer) loadingAdPer->text = eng::Format::Percent(fill);
    if (elapsed > kAdvertPanelAdvertAfter && !advertShown)
      if (AdsManager* ads = Ads()) {
        // Set only once a manager is found, so the lookup is repeated every frame until then;
        // LoadAsyncRoutine tries just once.
        advertShown = true;
        ads->ShowInterstitial(event_detail);
      }
    co_await eng::NextFrame();
  }
}

// --- quitting ---------------------------------------------------------------

void Main::OnClickExit() {
  ClickSound();
  Show(exitPanel, true);
}

void Main::OnClickNoExit() {
  ClickSound();
  Show(exitPanel, false);
}

void Main::OnQuit() {
  ClickSound();
  if (AdsManager* ads = Ads()) ads->ShowInterstitial("_QuitPlay");
  Show(exitPanel, false);
  eng::Application::Quit();
}

void Main::CanExitGame(bool exitStatus) { AllowQuit(exitStatus); }

// --- settings ---------------------------------------------------------------

void Main::OpenSettings() {
  ClickSound();
  Show(settings, true);
  // The three toggles are redrawn from SettingHandler each time the panel opens, so they show the
  // current settings and not the look they were left with.
  RefreshMusicToggle();
  RefreshSoundToggle();
  RefreshVibrationToggle();
  AllowQuit(false);
}

void Main::SwitchMusic() {
  ClickSound();
  SettingHandler::Instance()->ChangeMusicSetting();
  RefreshMusicToggle();
}

void Main::SwitchSound() {
  ClickSound();
  SettingHandler::Instance()->ChangeSoundSetting();
  RefreshSoundToggle();
}

void Main::SwitcVibration() {
  ClickSound();
  SettingHandler::Instance()->ChangeVibrationSetting();
  RefreshVibrationToggle();
}

void Main::ApplySettings() {
  ClickSound();
  PlayerPrefs::Save();
  Show(settings, false);
  AllowQuit(true);
}

void Main::ClickSound() {
  // Without a sound player, or without its audio source, clicks are silent and the rest of the
  // handler still runs.
  SoundBase* player = SoundBase::_instance.get();
  if (player && player->audioSource) player->audioSource->PlayOneShot(player->Click, kClickVolume);
}

void Main::RefreshMusicToggle() {
  eng::Debug::Log("Change music");
  ShowLook(music.get(), SettingHandler::Instance()->GetMusicState());
}

void Main::RefreshSoundToggle() { ShowLook(sound.get(), SettingHandler::Instance()->GetSoundState()); }

void Main::RefreshVibrationToggle() {
  const bool on = SettingHandler::Instance()->GetVibrationState();
  ShowLook(vibration.get(), on);
  // This refresh also writes: merely opening the settings stores the current vibration state as
  // text.
  PlayerPrefs::SetString(PlayerPrefsHandler::vibration, on ? SettingHandler::kOn : SettingHandler::kOff);
}

void Main::ShowLook(eng::Button* toggle, bool on) {
  // sprOn and sprOff serve as patterns: the toggle's own image takes over their sprite, colour,
  // corners and outline. If the pattern or the image is missing, the toggle keeps its look.
  const eng::Image* look = on ? sprOn.get() : sprOff.get();
  eng::Image* picture = toggle ? toggle->gameObject().GetComponent<eng::Image>() : nullptr;
  if (!look || !picture) return;
  picture->sprite = look->sprite;
  picture->color = look->color;
  picture->cornerRadius = look->cornerRadius;
  picture->outlineColor = look->outlineColor;
  picture->outlineWidth = look->outlineWidth;
}

// --- adverts and links --------------------------------------------------------

void Main::RewardedAdForCoins(std::string placementName) {
  AdsManager* ads = Ads();
  if (!ads) return;
  eng::Ref<Main> self(this);
  // The cash is granted only inside the callback, so closing or failing to get an advert pays
  // nothing unless the manager calls it. The menu may be gone by then, hence the tested Ref.
  ads->ShowRewarded([self] { if (self) self->RewardCoins(kCoinsReward); }, placementName);
}

void Main::RewardCoins(int rewardAmount) {
  eng::Application::ReleaseUnusedAssets();
  StartRoutine(AddCashRewardDelay(rewardAmount));
}

eng::Routine Main::AddCashRewardDelay(int rewardAmount) {
  co_await eng::Seconds(1.f);
  if (MoneyManager* cash = MoneyManager::Instance.get()) cash->AddMoney(rewardAmount);
  Toast::Reward("Free cash: " + Toast::Signed(rewardAmount));
  Show(WatchVideoPanel, false);
  // Read back from the store instead of adding the reward to the field, so the display shows the
  // stored total.
  currentCash = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  ShowCash();
}

void Main::StaticAds(std::string param) {
  // The underscore is added here, so callers pass the bare name: "Shop" becomes "_Shop".
  if (AdsManager* ads = Ads()) ads->ShowInterstitial("_" + param);
}

void Main::MoreGames() {
  ClickSound();
  if (AdsManager* ads = Ads()) eng::Application::OpenURL(ads->MoreGames);
}

void Main::RateUsLink() {
  ClickSound();
  if (AdsManager* ads = Ads()) eng::Application::OpenURL(ads->RateUsLink);
}

void Main::PrivacyPolicyLink() {
  ClickSound();
  if (AdsManager* ads = Ads()) eng::Application::OpenURL(ads->PrivacyPolicy);
}

// The panel is touched only after the delay, so it is held as a Ref, which Show tests before using
// it.
void Main::CloseAfterDelay(eng::SceneObject* panel) { StartRoutine(DelayClose(eng::Ref<eng::SceneObject>(panel))); }

eng::Routine Main::DelayClose(eng::Ref<eng::SceneObject> screen) {
  co_await eng::Seconds(kCloseDelay);
  Show(screen, false);
}

// --- career levels and mode unlocks ---------------------------------------------

void Main::SetupCareerModeLevels() {
  // Show returns null when no cell belongs to the current progress; the scroll position then stays
  // as it is.
  if (eng::RectTransform* next = CareerLevels::Show(Cells(), CMLevels))
    SnapTo(cM_ScrollerRect.get(), cM_LevelContainer.get(), next);
}

void Main::LoadCareerModeLevel(int lvlInd) {
  ClickSound();
  GameConstants::SelectedLevel = lvlInd;
  // With CMLevels at 5, cell 5 plays at once, while cell 6 asks for an advert unless its unlock is
  // already stored.
  if (lvlInd > CMLevels && !CareerLevels::IsAdUnlocked(lvlInd)) {
    // Still closed: offer the advert; the player taps the cell again to play.
    levelNoToUnlock = lvlInd;
    if (AdsManager* ads = Ads()) {
      eng::Ref<Main> self(this);
      ads->ShowRewarded([self] { if (self) self->UnlockLevel(); }, CareerLevels::UnlockPlacement(lvlInd));
    }
    return;
  }
  CareerLevels::MarkSelected(Cells(), lvlInd);
  LoadNextScene();
}

// Takes no argument, so the level comes from levelNoToUnlock, which LoadCareerModeLevel sets
// before it asks for the advert. With a mode other than the career one selected, nothing is
// stored.
void Main::UnlockLevel() {
  if (GameConstants::SelectedMode != CareerLevels::kCareerMode) return;
  PlayerPrefs::SetInt(CareerLevels::AdUnlockKey(levelNoToUnlock), 1);
  // Comes after the write, because the redraw reads the stored key to decide that the cell is
  // open.
  SetupCareerModeLevels();
}

// Works in one direction: it hides lock panels and shows effects and icons, but never puts a lock
// back. For each mode, "open" removes the lock and "new" separately turns on the particle and the
// icon.
void Main::UnlockModes() {
  const ModeUnlocks u = ModeUnlocks::For(CMLevels, PMRides, completedRides);
  if (u.parkingOpen) Show(parkingLockPanel, false);
  if (u.parkingNew) {
    Show(parkingUnlockParticle, true);
    Show(parkingNewIcon, true);
  }
  if (u.openWorldOpen) Show(openWorldLockPanel, false);
  if (u.openWorldNew) {
    Show(openWorldUnlockParticle, true);
    Show(openWorldNewIcon, true);
  }
  if (u.freeModeOpen) {
    // Free mode being open also raises this game-wide flag; nothing here lowers it again.
    GameConstants::AllModesUnlock = true;
    Show(freeModeLockPanel, false);
  }
  if (u.freeModeNew) {
    Show(freeModeUnlockParticle, true);
    Show(freeModeNewIcon, true);
  }
}

void Main::CheckNightModeUnlock() {
  // Read again from the store, so a call by name at a later time does not work with the count from
  // Start.
  completedRides = PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides);
  const int adverts = PlayerPrefs::GetInt(PlayerPrefsHandler::NightModeVideoCount);
  ShowNightModeCount(adverts);
  if (ModeUnlocks::NightModeOpen(adverts, completedRides)) HideNightModeLock();
}

void Main::RewardedAdForUnlockNightMode(std::string placementName) {
  AdsManager* ads = Ads();
  if (!ads) return;
  eng::Ref<Main> self(this);
  ads->ShowRewarded([self] { if (self) self->IncreaseModeVideoCount(); }, placementName);
}

void Main::IncreaseModeVideoCount() {
  const int adverts = PlayerPrefs::GetInt(PlayerPrefsHandler::NightModeVideoCount) + 1;
  PlayerPrefs::SetInt(PlayerPrefsHandler::NightModeVideoCount, adverts);
  ShowNightModeCount(adverts);
  // Passes 0 rides, so the answer here rests on the adverts; the stored rides are weighed in
  // CheckNightModeUnlock.
  if (ModeUnlocks::NightModeOpen(adverts, 0)) HideNightModeLock();
}

void Main::SnapTo(eng::ScrollRect* scrollRect, eng::RectTransform* contentPanel, eng::RectTransform* target) {
  CareerLevels::SnapTo(scrollRect, contentPanel, target);
}

// --- helpers ---------------------------------------------------------------------

CareerLevels::Cells Main::Cells() const {
  // The lists are matched to the struct by position. The selected and locked backgrounds have the
  // same type, so swapping them would still compile and would light the wrong panels. The result
  // refers to this object's lists and copies none of them, so it must not outlive the menu.
  return {careerLevels, careerLevelsSelectedBG, careerLevelsLockedBG, careerLevelsStatus, careerLevelSelected};
}

void Main::ShowCash() {
  const std::string shown = eng::Format::Plain(currentCash);
  if (currency) currency->text = shown;
  if (currencyOnMode) currencyOnMode->text = shown;
}

void Main::SetModeIcon(int number, bool shown) { ShowAt(currentModeSprites, number, shown); }

// Hides every icon first, so the outcome does not depend on which ones the scene left active.
void Main::ShowOnlyModeIcon() {
  for (const auto& icon : currentModeSprites) Show(icon, false);
  SetModeIcon(GameConstants::ModeNumber, true);
}

void Main::ShowNightModeCount(int count) {
  if (unlockVideoCount) unlockVideoCount->text = eng::Format::Plain(count) + "/" + eng::Format::Plain(ModeUnlocks::kNightModeAdverts);
}

void Main::HideNightModeLock() {
  Show(nightModeLockBtn, false);
  Show(nightModeUnlockPanel, false);
}

// Each lookup is tested before the next one. The field has to be static, since null is passed
// where an object would go.
void Main::ClearStuntRestart() {
  // The dealership's stunt flag, reached by name: the menu does not build on
  // the dealership, and a build without it has nothing to clear.
  if (const eng::TypeInfo* stunts = eng::TypeRegistry::FindByName("StuntModeManager"))
    if (const eng::FieldInfo* flag = stunts->FindField("RestartStunt"))
      if (flag->isStatic && flag->set) flag->set(nullptr, eng::Value(false));
}

}  // namespace game
