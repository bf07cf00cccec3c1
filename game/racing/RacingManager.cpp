/*
 * Carries one race from the grid to the exit. Start draws the player's car and holds it; the cut
 * scene's end calls StartGameplay, whose routine ReadyGameplay releases the cars when the
 * countdown is over. ShowRideComplete opens the paying panel, and RestartGame or Home ends the
 * race by loading a scene through Leave. The flags gameplayStarted_, rewardShown_ and leaving_ let
 * those steps happen once and are never cleared; a restart gets fresh ones because the scene is
 * built again with a new manager.
 */
#include "game/racing/RacingManager.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/core/GameConstants.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundBase.h"
#include "game/modes/CashLabel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/racing/PositionManager.h"
#include "game/world/MapLookAtCamera.h"

namespace game {

// The strings are a contract: the buttons in RacingPanels and the opening cut scene find these
// operations by name, so an Op renamed here must be renamed there too.
ENG_REFLECTION(RacingManager) {
  using M = RacingManager;
  t.Field("_playerCars", &M::_playerCars)
      .Field("_drivingCamera", &M::_drivingCamera)
      .Field("positionManager", &M::positionManager)
      .Field("_startCutscene", &M::_startCutscene)
      .Field("_aiCarControllers", &M::_aiCarControllers)
      .Field("_pausePanel", &M::_pausePanel)
      .Field("_controlsPanel", &M::_controlsPanel)
      .Field("loading", &M::loading)
      .Field("_timerPanel", &M::_timerPanel)
      .Field("loadingPer", &M::loadingPer)
      .Field("loadingBar", &M::loadingBar)
      .Field("_fadeImage", &M::_fadeImage)
      .Field("_currency", &M::_currency)
      .Field("_rideCompletePanel", &M::_rideCompletePanel)
      .Field("_rewardPanel", &M::_rewardPanel)
      .Field("_levelReward", &M::_levelReward)
      .Field("_bonusReward", &M::_bonusReward)
      .Field("_doubleReward", &M::_doubleReward)
      .Field("_doubleRewardBtn", &M::_doubleRewardBtn)
      .Field("music", &M::music)
      .Field("bonus", &M::bonus)
      .Field("levelReward", &M::levelReward)
      .Field("_mapCamera", &M::_mapCamera)
      .Property("playerCar", [](M& m) { return eng::Value(m.playerCar()); })
      .Property("raceStarted", [](M& m) { return eng::Value(m.raceStarted()); })
      .Op("StartGameplay", &M::StartGameplay)
      .Op("ShowRideComplete", &M::ShowRideComplete)
      .Op("GamePause", &M::GamePause)
      .Op("GameResume", &M::GameResume)
      .Op("RestartGame", &M::RestartGame)
      .Op("Home", &M::Home)
      .Op("DoubleRewardCall", &M::DoubleRewardCall)
      .Op("CallForRewarded", &M::CallForRewarded)
      .Op("CallForInterstitial", &M::CallForInterstitial)
      .Op("FadeImageShort", &M::FadeImageShort);
}

namespace {
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void RacingManager::Awake() { Instance = this; }

void RacingManager::OnDestroy() {
  // A newer manager may already have put itself here in its Awake, so the pointer is cleared only
  // by the manager it still names.
  if (Instance.get() == this) Instance = nullptr;
}

void RacingManager::Start() {
  music = GameConstants::Music;
  if (_currency && !_currency->gameObject().GetComponent<CashLabel>()) CashLabel::On(_currency.get());
  // With no candidates, or an empty drawn entry, playerCar_ stays null; ReadyGameplay tests for
  // that before handing over control.
  if (_playerCars.empty()) return;
  // One candidate car, drawn at random; the garage's choice plays no part.
  const int pick = eng::Random::Range(0, static_cast<int>(_playerCars.size()));
  eng::SceneObject* car = _playerCars[static_cast<std::size_t>(pick)].get();
  if (!car) return;
  playerCar_ = car;
  car->SetActive(true);
  auto* controller = car->GetComponent<eng::CarController>();
  if (_drivingCamera) _drivingCamera->target = controller;
  if (controller) {
    controller->SetEnabled(true);
    controller->StartEngine();
    // Held on the grid until the lights: nobody jumps the start.
    controller->canControl = false;
  }
  if (positionManager) positionManager->player = car;
  if (_mapCamera) _mapCamera->target = &car->transform();
}

// --- the start ------------------------------------------------------------------------------------

void RacingManager::StartGameplay() {
  if (gameplayStarted_) return;  // the cut scene ends once, skipped or played through
  gameplayStarted_ = true;
  Show(_startCutscene, false);
  if (_drivingCamera) {
    _drivingCamera->gameObject().SetActive(true);
    _drivingCamera->Snap();
  }
  Show(_timerPanel, true);
  FadeImageShort(true);  // the cut from the fly-over to the grid
  // Runs beside the fade started above, so the wait in ReadyGameplay counts from this call and not
  // from the fade's end.
  StartRoutine(ReadyGameplay());
}

eng::Routine RacingManager::ReadyGameplay() {
  // RacingPanels gives the countdown the same constant, so a changed kReadySeconds moves the
  // display and the release together.
  co_await eng::Seconds(kReadySeconds);
  // The two sides are held differently: an opponent waits with its AiCarController disabled, the
  // player with canControl false and the engine already started.
  for (const auto& ai : _aiCarControllers)
    if (ai) ai->SetEnabled(true);
  if (playerCar_)
    if (auto* controller = playerCar_->GetComponent<eng::CarController>()) controller->canControl = true;
  Show(_timerPanel, false);
  Show(_controlsPanel, true);
  raceStarted_ = true;
}

// --- the finish -----------------------------------------------------------------------------------

CompletePanel::Parts RacingManager::CompleteParts() const {
  // Filled by position: the three texts share one type, so swapping two of them would still
  // compile and send the amounts to the wrong labels.
  return {_rideCompletePanel, _levelReward, _bonusReward, _doubleReward, _doubleRewardBtn};
}

void RacingManager::ShowRideComplete(int reward) {
  if (rewardShown_) return;  // one payout per race
  rewardShown_ = true;
  ++completePayments_;
  // Kept in the field because DoubleRewardCall reads it later, when the advert's callback arrives.
  levelReward = reward;
  eng::Application::ReleaseUnusedAssets();
  CompletePanel::Show(CompleteParts(), levelReward, bonus, kRaceCompletePlacement);
}

void RacingManager::DoubleRewardCall() {
  Click();
  // The callback can arrive after the scene has gone, so it holds a Ref it can test instead of a
  // bare this.
  eng::Ref<RacingManager> self(this);
  ModeAdverts::Rewarded(this, CompletePanel::kDoublePlacement, [self] {
    if (self && self->rewardShown_ && CompletePanel::GrantDouble(self->CompleteParts(), self->levelReward))
      ++self->doublePayments_;
  });
}

void RacingManager::CallForRewarded() {
  Click();
  eng::Ref<RacingManager> self(this);
  ModeAdverts::Rewarded(this, FreeCashOffer::kPlacement, [self] {
    if (!self) return;
    eng::Application::ReleaseUnusedAssets();
    FreeCashOffer::Grant({self->_rewardPanel}, FreeCashOffer::kRewardedCash);
  });
}

void RacingManager::CallForInterstitial() {
  Click();
  ModeAdverts::Interstitial(kCrossRewardPlacement);
}

// --- pause, leaving, fade -------------------------------------------------------------------------

void RacingManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

void RacingManager::GamePause() {
  Click();
  PauseFlow::Pause(_pausePanel, music);
}

void RacingManager::GameResume() {
  Click();
  PauseFlow::Resume(_pausePanel, music);
}

void RacingManager::Leave(const std::string& scene) {
  // The first destination wins: once RestartGame has begun a load, a tap on Home is dropped.
  if (leaving_) return;  // one load at a time
  leaving_ = true;
  StartRoutine(LoadAsync(scene));
  PauseFlow::Leave(music);
  Click();
}

void RacingManager::RestartGame() { Leave(SceneNames::kRacing); }

void RacingManager::Home() { Leave(SceneNames::kMain); }

// Takes the name by value: the routine can outlive the call that started it, and a reference
// passed on from Leave might dangle when it resumes.
eng::Routine RacingManager::LoadAsync(std::string _sceneName) {
  if (SoundBase* s = SoundBase::_instance.get()) s->Stop();
  Click();
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, _sceneName, {});
  co_await screen;
}

void RacingManager::FadeImageShort(bool fadeAway) { StartRoutine(ScreenFade::Run(_fadeImage, fadeAway, kFadePeak)); }

}  // namespace game
