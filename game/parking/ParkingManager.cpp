/*
 * Runs one parking level from the random layout to the payout and the way out. A parked car goes
 * through BeforeLevelCompleteAction, the bar's filling and LevelComplete to ShowSuccessPanel,
 * which pays; LevelFailed is the other ending. The flags parked_, failed_, completed_, paid_,
 * doubled_ and leaving_ are only ever set in this code, so they let each stage happen once, and a
 * new try is a reload of the scene. VehicleIndex decides which car is meant, and TakeVehicle keeps
 * the cameras, map and speed display pointed at it.
 */
#include "game/parking/ParkingManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/OrbitCamera.h"
#include "game/ads/AnalyticsManager.h"
#include "game/core/GameAudios.h"
#include "game/core/GameConstants.h"
#include "game/core/MusicBase.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundBase.h"
#include "game/modes/CompletePanel.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/modes/SpeedHandler.h"
#include "game/parking/ParkingFill.h"
#include "game/parking/ParkingLayout.h"
#include "game/parking/VehicleController.h"
#include "game/parking/VehicleSwap.h"
#include "game/world/CameraSettings.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"
#include "game/modes/Toast.h"

namespace game {

using M = ParkingManager;

ENG_REFLECTION(ParkingManager) {
  t.Field("SpawnPoints", &M::SpawnPoints)
      .Field("LevelObstaclesPoints", &M::LevelObstaclesPoints)
      .Field("LevelObstacles", &M::LevelObstacles)
      .Field("FinalParkingObjectPoints", &M::FinalParkingObjectPoints)
      .Field("FinalParkingObject", &M::FinalParkingObject)
      .Field("Vehicles", &M::Vehicles)
      .Field("VehicleIndex", &M::VehicleIndex)
      .Field("driver", &M::driver)
      .Field("LevelCompletePanel", &M::LevelCompletePanel)
      .Field("LevelFailedPanel", &M::LevelFailedPanel)
      .Field("LevelPausePanel", &M::LevelPausePanel)
      .Field("drivingControls", &M::drivingControls)
      .Field("watchVideoPanel", &M::watchVideoPanel)
      .Field("ParkingFillBar", &M::ParkingFillBar)
      .Field("fadeImage", &M::fadeImage)
      .Field("currency", &M::currency)
      .Field("levelRewardText", &M::levelRewardText)
      .Field("bonusRewardText", &M::bonusRewardText)
      .Field("doubleRewardText", &M::doubleRewardText)
      .Field("totalNumberOfRides", &M::totalNumberOfRides)
      .Field("loading", &M::loading)
      .Field("loadingPer", &M::loadingPer)
      .Field("loadingBar", &M::loadingBar)
      .Field("speedHandler", &M::speedHandler)
      .Field("vehicleRigidbody", &M::vehicleRigidbody)
      .Field("gpsHandler", &M::gpsHandler)
      .Field("rewardShown", &M::rewardShown)
      .Field("mapLookAtCamera", &M::mapLookAtCamera)
      .Field("drivingCamera", &M::drivingCamera)
      .Field("cameraCarSelection", &M::cameraCarSelection)
      .Field("cameraSettings", &M::cameraSettings)
      .Field("environment", &M::environment)
      .Field("vehicleController", &M::vehicleController)
      .Field("sceneName", &M::sceneName)
      .Field("currentCash", &M::currentCash)
      .Field("totalRides", &M::totalRides)
      .Field("bonusReward", &M::bonusReward)
      .Field("rideReward", &M::rideReward)
      .Field("music", &M::music)
      .Field("doubleRewardBtn", &M::doubleRewardBtn);
  t.Op("LevelFailed", &M::LevelFailed)
      .Op("LevelPause", &M::LevelPause)
      .Op("Resume", &M::Resume)
      .Op("Restart", &M::Restart)
      .Op("Home", &M::Home)
      .Op("Next", &M::Next)
      .Op("ReplaceVehicle", &M::ReplaceVehicle)
      .Op("BoostSpeed", &M::BoostSpeed)
      .Op("CheckGadget", &M::CheckGadget)
      .Op("FadeImage", &M::FadeImage)
      .Op("RewardedAdForCoins", &M::RewardedAdForCoins)
      .Op("RewardedAdForDoubleCoins", &M::RewardedAdForDoubleCoins)
      .Op("RewardedAdForSkipLevel", &M::RewardedAdForSkipLevel)
      .Op("AddCashRewardedAD", &M::AddCashRewardedAD)
      .Op("RewardDoubleOnAd", &M::RewardDoubleOnAd)
      .Op("SkipOnRewarded", &M::SkipOnRewarded)
      .Op("AddCashReward", &M::AddCashReward)
      .Op("DoubleReward", &M::DoubleReward)
      .Op("GetControlsBack", &M::GetControlsBack)
      .Op("BeforeLevelCompleteAction", &M::BeforeLevelCompleteAction)
      .Op("LevelComplete", &M::LevelComplete);
}

namespace {

// An unset reference is skipped, so a scene may lack some of the panels.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
// Copies position and rotation only; scale and parent stay as they are.
void PlaceAt(eng::Transform& what, const eng::Transform& where) {
  what.SetPosition(where.position());
  what.SetRotation(where.rotation());
}

}  // namespace

const char* ParkingManager::StatusName(GameStatus status) {
  switch (status) {
    case GameStatus::Start: return "Start";
    case GameStatus::Fail: return "Fail";
    case GameStatus::Complete: return "Complete";
    case GameStatus::Leave: return "Leave";
    case GameStatus::Restart: return "Restart";
  }
  // Reached only by a value outside the enumerators, which then counts as a start.
  return "Start";
}

std::string ParkingManager::RideEventName(const std::string& scene, int completedRides, GameStatus status) {
  // The ride under way is one more than those completed: scene "Lot" with 4 completed rides and
  // Fail gives "Lot_Ride_5_Fail".
  return eng::Format::Apply("{0}_Ride_{1}_{2}", scene, completedRides + 1, std::string(StatusName(status)));
}

// --- start ---

void ParkingManager::Awake() {
  Instance = eng::Ref<ParkingManager>(this);
  VehicleIndex = GameConstants::selectedVehicle;
  music = GameConstants::Music;
  // Entered from the dealership's modes panel the chosen mode may name
  // another scene; this scene reloads itself under its own name.
  sceneName = GameConstants::SelectedMode == SceneNames::kParking ? GameConstants::SelectedMode : SceneNames::kParking;
  rewardShown = false;
  // A stored choice that does not fit this scene's list falls back to the first car. With an empty
  // list the index is 0 all the same, and vehicle() returns null.
  if (VehicleIndex < 0 || VehicleIndex >= static_cast<int>(Vehicles.size())) VehicleIndex = 0;
}

// The order matters: TakeVehicle finds the camera settings that LayOut applies, LayOut switches
// the car on before its engine starts, and totalRides must be read before the start event is named
// after it.
void ParkingManager::Start() {
  Show(environment, true);
  TakeVehicle(VehicleIndex);
  totalRides = PlayerPrefs::GetInt(kCounterKey, 0);
  SetText(totalNumberOfRides, eng::Format::Plain(totalRides));
  currentCash = ModeCash::Balance();
  LayOut();
  if (eng::CarController* car = vehicle()) car->StartEngine();
  ReportEvent(GameStatus::Start);
}

void ParkingManager::LayOut() {
  const ParkingLayout layout =
      ParkingLayout::Roll(static_cast<int>(LevelObstaclesPoints.size()), static_cast<int>(LevelObstacles.size()),
                          static_cast<int>(FinalParkingObjectPoints.size()), static_cast<int>(SpawnPoints.size()));
  for (size_t i = 0; i < LevelObstaclesPoints.size(); ++i) {
    // Roll gives one entry per point, so the same index serves both lists.
    const int pick = layout.obstacles[i];
    eng::Transform* point = LevelObstaclesPoints[i].get();
    // The test for -1 (no templates) must come before the cast, which would turn it into a huge
    // index.
    eng::Transform* templ = pick >= 0 ? LevelObstacles[static_cast<size_t>(pick)].get() : nullptr;
    if (!point || !templ) continue;
    // The copy hangs under its point and takes the point's pose. It is switched on explicitly, so
    // the template itself can stay hidden in the scene.
    eng::SceneObject* copy = eng::SceneObject::Instantiate(templ->gameObject(), &point->gameObject());
    PlaceAt(copy->transform(), *point);
    copy->SetActive(true);
  }
  // The target is moved, not copied: there is one parking object, and the candidates only lend it
  // a pose.
  if (layout.spot >= 0 && FinalParkingObject)
    if (eng::Transform* spot = FinalParkingObjectPoints[static_cast<size_t>(layout.spot)].get())
      PlaceAt(*FinalParkingObject, *spot);
  if (eng::CarController* car = vehicle()) {
    car->gameObject().SetActive(true);
    if (layout.spawn >= 0)
      if (eng::Transform* start = SpawnPoints[static_cast<size_t>(layout.spawn)].get()) PlaceAt(car->transform(), *start);
  }
  Show(driver, false);
  Show(drivingControls, true);
  FadeImage(true);
  ApplyCameraSetting();
  // Comes last, once the car has its start pose and the camera its settings, so that it works from
  // the final values.
  if (drivingCamera) drivingCamera->Snap();
}

// Null for an index outside the list as well as for an entry left unset; callers test the result.
eng::CarController* ParkingManager::vehicle() const {
  if (VehicleIndex < 0 || VehicleIndex >= static_cast<int>(Vehicles.size())) return nullptr;
  return Vehicles[static_cast<size_t>(VehicleIndex)].get();
}

// Points every view and read-out at vehicle `index` and takes its parts.
void ParkingManager::TakeVehicle(int index) {
  // Set first, because vehicle() looks the car up by this index.
  VehicleIndex = index;
  eng::CarController* car = vehicle();
  vehicleController = eng::Ref<eng::CarController>(car);
  // Without a car, vehicleController is now empty while the cameras and read-outs keep their
  // earlier targets.
  if (!car) return;
  eng::SceneObject& o = car->gameObject();
  // The parts are looked up again for each car, so that ApplyCameraSetting and BoostSpeed do not
  // act on the previous one.
  cameraSettings = eng::Ref<CameraSettings>(o.GetComponent<CameraSettings>());
  vehicleRigidbody = eng::Ref<eng::Rigidbody>(o.GetComponent<eng::Rigidbody>());
  if (gpsHandler) gpsHandler->From = eng::Ref<eng::Transform>(&car->transform());
  if (mapLookAtCamera) mapLookAtCamera->target = eng::Ref<eng::Transform>(&car->transform());
  if (cameraCarSelection) cameraCarSelection->target = eng::Ref<eng::SceneObject>(&o);
  if (drivingCamera) drivingCamera->target = eng::Ref<eng::CarController>(car);
  if (speedHandler) speedHandler->ChangeVehicle(index);
}

void ParkingManager::ApplyCameraSetting() {
  if (cameraSettings && drivingCamera) cameraSettings->ApplyTo(*drivingCamera);
}

void ParkingManager::ReportEvent(GameStatus status) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {RideEventName(sceneName, totalRides, status)});
}

void ParkingManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

// --- in the spot ---

void ParkingManager::BeforeLevelCompleteAction() {
  if (parked_ || failed_ || leaving_) return;
  // From here on LevelFailed returns at once: a bump while the bar is filling can no longer lose
  // the level.
  parked_ = true;
  if (drivingCamera) drivingCamera->gameObject().SetActive(false);
  if (cameraCarSelection) cameraCarSelection->gameObject().SetActive(true);
  // The bar shows with whatever frames it (its track).
  for (eng::Transform* t = ParkingFillBar ? &ParkingFillBar->transform() : nullptr; t && !t->gameObject().activeInHierarchy();
       t = t->parent())
    t->gameObject().SetActive(true);
  Show(drivingControls, false);
  StartRoutine(ParkingStateCheck());
}

eng::Routine ParkingManager::ParkingStateCheck() {
  while (ParkingFillBar && ParkingFillBar->fillAmount < 1.f) {
    float fill = ParkingFillBar->fillAmount;
    // Step answers true only on the pass that reaches exactly 1, so the level is completed once;
    // after one more wait the loop test ends the routine.
    const bool full = ParkingFill::Step(fill);
    ParkingFillBar->fillAmount = fill;
    if (full) LevelComplete();
    co_await eng::Seconds(kFillStepWait);
  }
}

void ParkingManager::LevelComplete() {
  // The method is also registered as an operation, so it can be called from outside the fill
  // routine; completed_ keeps the ride from being counted twice.
  if (completed_ || failed_) return;
  completed_ = true;
  eng::CarController* car = vehicle();
  if (car) {
    car->KillEngine();
    if (music) car->minEngineSoundVolume = car->maxEngineSoundVolume = 0.f;
  }
  vehicleController = eng::Ref<eng::CarController>(car);
  // The stored counter is read again and raised, for example from 4 to 5, before the panel's
  // delay. The ride therefore counts even if the player leaves before the panel opens.
  totalRides = PlayerPrefs::GetInt(kCounterKey, 0) + 1;
  PlayerPrefs::SetInt(kCounterKey, totalRides);
  SetText(totalNumberOfRides, eng::Format::Plain(totalRides));
  StartRoutine(ShowSuccessPanel());
}

eng::Routine ParkingManager::ShowSuccessPanel() {
  co_await eng::Seconds(kPanelDelay);
  // The player may have chosen to leave during the wait; then neither the panel nor the payout
  // follows.
  if (leaving_ || paid_) co_return;
  if (music) {
    eng::AudioListener::pause = true;
    if (MusicBase* player = MusicBase::instance())
      if (player->audioSource) player->audioSource->Stop();
    // The listener is running again before the completion sound below is played.
    eng::AudioListener::pause = false;
  }
  if (SoundBase* s = SoundBase::_instance.get())
    if (GameAudios* bank = GameAudios::Instance.get()) s->PlayOne(bank->Complete, kCompleteVolume);
  // One payout per load: the flag is set before the cash moves.
  paid_ = true;
  ParkingReward reward{rideReward, bonusReward};
  reward.Complete();
  // Complete works on the struct's own copy of the bonus, so the result is taken back for the
  // panel and the count-up.
  bonusReward = reward.bonusReward;
  CompletePanel::Show({LevelCompletePanel, levelRewardText, bonusRewardText, doubleRewardText, doubleRewardBtn},
                      rideReward, bonusReward, sceneName + "_" + StatusName(GameStatus::Complete));
  // Both labels are blanked after the panel has been shown, and the two routines below write the
  // figures in step by step.
  SetText(levelRewardText, "");
  SetText(bonusRewardText, "");
  StartRoutine(TypeLevelReward(levelRewardText, rideReward));
  StartRoutine(TypeBonusReward(bonusRewardText, bonusReward));
  currentCash = ModeCash::Balance();
}

// The level reward counts up in fives; a double granted meanwhile ends the
// count on the doubled figure.
eng::Routine ParkingManager::TypeLevelReward(eng::Ref<eng::Text> label, int amount) {
  // The label is taken by value, so the coroutine keeps its own reference across the waits.
  co_await eng::Seconds(kCountUpDelay);
  SetText(label, " ");
  // An amount of 12 shows 5, 10 and 15 before the line after the loop sets it right to 12. Setting
  // doubled_ ends the loop at its next test.
  for (int sum = 0; sum < amount && !doubled_;) {
    sum += 5;
    SetText(label, eng::Format::Plain(sum));
    co_await eng::Seconds(0.00001f);
  }
  // doubled_ is read again here, because DoubleReward may already have written its figure, and the
  // plain amount would overwrite it.
  SetText(label, eng::Format::Plain(doubled_ ? 2 * rideReward : amount));
}

eng::Routine ParkingManager::TypeBonusReward(eng::Ref<eng::Text> label, int amount) {
  co_await eng::Seconds(kCountUpDelay);
  SetText(label, " ");
  // Counts in ones and ignores doubled_, since doubling changes only the level reward's label. A
  // bonus of 0 skips the loop and shows 0.
  for (int sum = 0; sum < amount;) {
    sum += 1;
    SetText(label, eng::Format::Plain(sum));
    co_await eng::Seconds(0.001f);
  }
  SetText(label, eng::Format::Plain(amount));
}

// --- failing, pausing, leaving ---

void ParkingManager::LevelFailed() {
  // ParkingFailureWatch may report the same car from a collision and from its frame update; the
  // first report wins. A car already parked, or a scene being left, cannot fail.
  if (parked_ || failed_ || leaving_) return;
  failed_ = true;
  Show(drivingControls, false);
  Show(LevelPausePanel, false);
  Show(LevelFailedPanel, true);
  if (SoundBase* s = SoundBase::_instance.get())
    if (GameAudios* bank = GameAudios::Instance.get()) s->PlayOne(bank->Fail);
  // Game time stops for the failed panel, and waits made with eng::Seconds stand still with it.
  eng::Time::timeScale = 0.f;
}

void ParkingManager::LevelPause() {
  // A second press while the pause panel is open does nothing; without a panel this test is passed
  // over.
  if (parked_ || failed_ || leaving_ || (LevelPausePanel && LevelPausePanel->activeSelf())) return;
  Click();
  PauseFlow::Pause(LevelPausePanel, music, sceneName + PauseFlow::kPausePlacement);
}

void ParkingManager::Resume() {
  if (leaving_) return;
  Click();
  PauseFlow::Resume(LevelPausePanel, music);
}

void ParkingManager::Restart() {
  if (leaving_) return;
  // Loading the same scene again runs Awake and Start anew, so the retry gets a newly drawn lot.
  StartRoutine(LoadAsync(sceneName));
  PauseFlow::Leave(music);
  ReportEvent(GameStatus::Restart);
}

void ParkingManager::Home() {
  if (leaving_) return;
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  PauseFlow::Leave(music);
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
  StartRoutine(LoadAsync(SceneNames::kMain));
  ReportEvent(GameStatus::Leave);
}

void ParkingManager::Next() {
  if (leaving_) return;
  Show(LevelCompletePanel, false);
  // Set on both ways out, before the choice between them. With all modes unlocked the next ride is
  // a fresh load of the parking scene; otherwise the main scene is loaded.
  GameConstants::BackToModeSelection = true;
  if (GameConstants::AllModesUnlock) {
    StartRoutine(LoadAsync(SceneNames::kParking));
  } else {
    if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
    StartRoutine(LoadAsync(SceneNames::kMain));
  }
  PauseFlow::Leave(music);
}

// The scene name is taken by value, because the coroutine still needs it after the caller has
// returned.
eng::Routine ParkingManager::LoadAsync(std::string scene) {
  if (leaving_) co_return;
  // Set before the loading starts: a second request to leave ends at the test above, and failing,
  // pausing, swapping, boosting and rewards are refused from now on.
  leaving_ = true;
  if (SoundBase* s = SoundBase::_instance.get()) {
    s->Stop();
    s->PlayOne(s->Click, kClickVolume);
  }
  LoadingScreen::Options options;
  options.placement = sceneName + "_Load_" + scene;
  // Answers true once after a doubled reward and clears the flag, so one watched advert excuses
  // one advert at loading and no more.
  options.skipAdvert = [this] {
    if (!rewardShown) return false;
    rewardShown = false;
    return true;
  };
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, scene, options);
  co_await screen;
}

void ParkingManager::OnDestroy() {
  // The next scene's manager may have registered itself in its Awake before this one is destroyed;
  // its entry must not be wiped.
  if (Instance.get() == this) Instance = {};
}

// --- the car: swap, boost, controls ---

void ParkingManager::ReplaceVehicle() {
  if (parked_ || failed_ || leaving_) return;
  eng::CarController* old = vehicle();
  if (!old) return;
  FadeImage(true);
  // The smaller of the two limits, so that a number picked below it is a valid index even when the
  // scene holds fewer cars than kDrivable.
  const int count = std::min(VehicleSwap::kDrivable, static_cast<int>(Vehicles.size()));
  const int number = VehicleSwap::Pick(GameConstants::selectedVehicle, count);
  eng::CarController* next = Vehicles[static_cast<size_t>(number)].get();
  if (!next) return;
  // When the pick is the car already in use, nothing has to move or change places; the steps below
  // still run and give the controls back. Otherwise the new car takes over the pose before the old
  // one is hidden.
  if (next != old) {
    PlaceAt(next->transform(), old->transform());
    old->gameObject().SetActive(false);
    next->gameObject().SetActive(true);
  }
  if (driver) {
    driver->transform().SetParent(&next->transform(), false);
    if (auto* anim = driver->GetComponent<eng::Animator>()) {
      anim->SetLayerWeight(1, 1.f);
      anim->SetBool("SitStart", true);
    }
  }
  // Must come before ApplyCameraSetting, which uses the settings component found on the new car.
  TakeVehicle(number);
  Show(LevelPausePanel, false);
  Show(drivingControls, true);
  ApplyCameraSetting();
  if (drivingCamera) drivingCamera->Snap();
  next->StartEngine();
  if (VehicleController* vc = VehicleController::Instance.get()) vc->GetControlsBack();
  if (music) eng::AudioListener::pause = false;
  // The swap can be chosen while the game is paused, so it also ends the pause: the panel is
  // hidden, the sound released and time runs again.
  eng::Time::timeScale = 1.f;
}

void ParkingManager::BoostSpeed() {
  if (parked_ || failed_ || leaving_) return;
  FadeImage(true);
  if (eng::CarController* car = vehicle()) {
    car->canControl = true;
    // Adds to the current car's own limit, so a second boost raises it by the same amount again,
    // and a car swapped in later starts from its own figure. The drag below is a fixed value and
    // does not add up.
    car->maxspeed += kBoostTopSpeed;
    if (music) {
      car->minEngineSoundVolume = 0.3f;
      car->maxEngineSoundVolume = 0.35f;
    }
  }
  Show(drivingControls, true);
  if (vehicleRigidbody) vehicleRigidbody->drag = kBoostDrag;
}

void ParkingManager::CheckGadget() {
  if (parked_ || failed_ || leaving_) return;
  Show(drivingControls, false);
  ModeAdverts::Rewarded(this, sceneName + "_Boost", [] {});
}

void ParkingManager::GetControlsBack() {
  if (VehicleController* vc = VehicleController::Instance.get()) vc->GetControlsBack();
}

void ParkingManager::FadeImage(bool fadeAway) {
  if (fadeImage) StartRoutine(ScreenFade::Run(fadeImage, fadeAway, ScreenFade::kShortPeak));
}

// --- adverts and rewards ---

void ParkingManager::RewardedAdForCoins(const std::string& placementName) {
  // The advert may finish after this object is gone. The callback therefore holds a Ref and tests
  // it, where a plain `this` would dangle.
  eng::Ref<ParkingManager> self(this);
  ModeAdverts::Rewarded(this, placementName, [self] {
    if (self) self->AddCashReward(kRewardedCash);
  });
}

void ParkingManager::RewardedAdForDoubleCoins(const std::string& placementName) {
  // There is nothing to double before the payout. DoubleReward tests the same flags again, because
  // they can change while the advert runs.
  if (!paid_ || doubled_) return;
  eng::Ref<ParkingManager> self(this);
  ModeAdverts::Rewarded(this, placementName, [self] {
    if (self) self->DoubleReward();
  });
}

void ParkingManager::RewardedAdForSkipLevel(const std::string& placementName) {
  eng::Ref<ParkingManager> self(this);
  ModeAdverts::Rewarded(this, placementName, [self] {
    // The reward for skipping is a restart, which brings a newly drawn lot.
    if (self) self->Restart();
  });
}

// The function is taken by value and so lives in the coroutine; the callers' lambdas are
// temporaries that would be gone after the wait.
eng::Routine ParkingManager::RewardedDelay(std::function<void()> reward) {
  co_await eng::Seconds(kRewardedDelay);
  reward();
}

void ParkingManager::AddCashRewardedAD() {
  StartRoutine(RewardedDelay([this] { AddCashReward(kRewardedCash); }));
}

void ParkingManager::RewardDoubleOnAd() {
  // No test is needed before the wait: DoubleReward checks at the moment of paying whether it is
  // still due.
  StartRoutine(RewardedDelay([this] { DoubleReward(); }));
}

void ParkingManager::SkipOnRewarded() {
  StartRoutine(RewardedDelay([this] { Restart(); }));
}

void ParkingManager::AddCashReward(int rewardAmount) {
  // A reward arriving once a scene load has begun adds no cash.
  if (leaving_) return;
  ModeCash::Add(rewardAmount);
  currentCash = ModeCash::Balance();
  Show(watchVideoPanel, false);
}

// Twice the level reward on top of the payout, once per completion: the
// button is spent and a later grant (a second advert, a late one) pays nothing.
void ParkingManager::DoubleReward() {
  if (!paid_ || doubled_ || leaving_) return;
  // Set before the cash moves, like paid_, so that a repeated call stops at the test above. It
  // also tells TypeLevelReward to stop counting and finish on the doubled figure.
  doubled_ = true;
  rewardShown = true;
  const int doubled = ParkingReward{rideReward, bonusReward}.DoubleReward();
  ModeCash::Add(doubled);
  Toast::Reward("Reward doubled: " + Toast::Signed(doubled));
  // Shows the figure at once if the count-up has already ended; a count still running writes its
  // own doubled figure last.
  SetText(levelRewardText, eng::Format::Plain(doubled));
  if (doubleRewardBtn) doubleRewardBtn->interactable = false;
  currentCash = ModeCash::Balance();
}

}  // namespace game
