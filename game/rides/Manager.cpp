/*
 * Runs a ride scene from start to exit. Awake copies the choices made before the scene loaded, and
 * Start picks one of three openings: resume, walking intro or seated start. The ends of steps come
 * in through TaskCompleted and LevelSuccess, which meet in EndStep: pay first, counters next,
 * panel later. The control, drag and sound helpers work on the vehicle set by UseVehicle, so a
 * change of vehicle must pass through it. The saved record carries pose and fuel between scene
 * loads, and static flags link this class with the clock, the tank and the intro driver.
 */
#include "game/rides/Manager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarRescue.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/core/GameAudios.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/core/SpawnManagerData.h"
#include "game/modes/CashLabel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/modes/SpeedHandler.h"
#include "game/modes/TimedBar.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Driver.h"
#include "game/rides/LevelManager.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/Player.h"
#include "game/rides/Refueling.h"
#include "game/rides/RewardedAdScenario.h"
#include "game/rides/RideBoardBinding.h"
#include "game/rides/RidePay.h"
#include "game/rides/RideProgress.h"
#include "game/rides/RideScenes.h"
#include "game/rides/ScriptedLevel.h"
#include "game/world/CameraSettings.h"
#include "game/world/ChosenVehicle.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"

namespace game {

ENG_REFLECTION(Manager) {
  using M = Manager;
  t.Static("Instance", &M::Instance)
      .Field("gameVehicle", &M::gameVehicle)
      .Field("gameDriver", &M::gameDriver)
      .Field("vehicleStartPosition", &M::vehicleStartPosition)
      .Field("vehicleStartArea", &M::vehicleStartArea)
      .Field("drivingCamera", &M::drivingCamera)
      .Field("drivingControls", &M::drivingControls)
      .Field("drivingCanvas", &M::drivingCanvas)
      .Field("levelCompletePanel", &M::levelCompletePanel)
      .Field("taskCompletePanel", &M::taskCompletePanel)
      .Field("pausePanel", &M::pausePanel)
      .Field("failedPanel", &M::failedPanel)
      .Field("fuelRefillPanel", &M::fuelRefillPanel)
      .Field("reviveTimerPanel", &M::reviveTimerPanel)
      .Field("respawnButton", &M::respawnButton)
      .Field("engineStartBtn", &M::engineStartBtn)
      .Field("fadeImage", &M::fadeImage)
      .Field("environment", &M::environment)
      .Field("currency", &M::currency)
      .Field("levelRewardText", &M::levelRewardText)
      .Field("bonusRewardText", &M::bonusRewardText)
      .Field("doubleRewardText", &M::doubleRewardText)
      .Field("taskRewardText", &M::taskRewardText)
      .Field("taskBonusRewardText", &M::taskBonusRewardText)
      .Field("taskDoubleRewardText", &M::taskDoubleRewardText)
      .Field("totalNumberOfRides", &M::totalNumberOfRides)
      .Field("loading", &M::loading)
      .Field("loadingPer", &M::loadingPer)
      .Field("loadingBar", &M::loadingBar)
      .Field("gpsHandler", &M::gpsHandler)
      .Field("mapCamera", &M::mapCamera)
      .Field("mapLookAtCamera", &M::mapLookAtCamera)
      .Field("refueling", &M::refueling)
      .Field("watchVideoPanel", &M::watchVideoPanel)
      .Field("loadingAdPanel", &M::loadingAdPanel)
      .Field("loadingAdBarFiller", &M::loadingAdBarFiller)
      .Field("respawnPosition", &M::respawnPosition)
      .Field("speedHandler", &M::speedHandler)
      .Field("driverCanvasControl", &M::driverCanvasControl)
      .Field("driverCamera", &M::driverCamera)
      .Field("diverAnim", &M::diverAnim)
      .Field("crashToast", &M::crashToast)
      .Field("propsChangeVehicle", &M::propsChangeVehicle)
      .Field("cameraSettings", &M::cameraSettings)
      .Field("vehicleRigidbody", &M::vehicleRigidbody)
      .Field("vehicleController", &M::vehicleController)
      .Field("carRescue", &M::carRescue)
      .Field("failReasonText", &M::failReasonText)
      .Field("doubleRewardButtons", &M::doubleRewardButtons)
      .Field("levelNo", &M::levelNo)
      .Field("currentCash", &M::currentCash)
      .Field("totalRides", &M::totalRides)
      .Field("vehicleNo", &M::vehicleNo)
      .Field("taskNo", &M::taskNo)
      .Field("bonusReward", &M::bonusReward)
      .Field("rideReward", &M::rideReward)
      .Field("failReason", &M::failReason)
      .Field("sceneName", &M::sceneName)
      .Field("music", &M::music)
      .Field("_GameStartFromHome", &M::_GameStartFromHome)
      .Field("rewardedShown", &M::rewardedShown)
      .Property("savedFuel", [](M& m) { return eng::Value(m.stateSave ? m.stateSave->fuelAmount : 0); })
      .Op("SetRideFare", &M::SetRideFare)
      .Op("ClickSound", &M::ClickSound)
      .Op("ShowRidesPanelAfterDriverSit", &M::ShowRidesPanelAfterDriverSit)
      .Op("ShowRidesOptionsPanel", &M::ShowRidesOptionsPanel)
      .Op("ShowRidesOptionsPanelAtNext", &M::ShowRidesOptionsPanelAtNext)
      .Op("TurnDrivingControlsOn", &M::TurnDrivingControlsOn)
      .Op("GetControlsBack", &M::GetControlsBack)
      .Op("GetControlsOff", &M::GetControlsOff)
      .Op("BoostSpeed", &M::BoostSpeed)
      .Op("Respawnvehicle", &M::Respawnvehicle)
      .Op("ReplaceVehicle", &M::ReplaceVehicle)
      .Op("DisableChangeVehicleProps", &M::DisableChangeVehicleProps)
      .Op("GamePause", &M::GamePause)
      .Op("GameResume", &M::GameResume)
      .Op("StaticAds", &M::StaticAds)
      .Op("Home", &M::Home)
      .Op("HomeFromPause", &M::HomeFromPause)
      .Op("RestartGame", &M::RestartGame)
      .Op("NextRide", &M::NextRide)
      .Op("FadeImage", &M::FadeImage)
      .Op("FadeImageLong", &M::FadeImageLong)
      .Op("FadeImageShort", &M::FadeImageShort)
      .Op("PickupCompleteAd", &M::PickupCompleteAd)
      .Op("SetGPSHandler", &M::SetGPSHandler)
      .Op("ScreamSound", &M::ScreamSound)
      .Op("PlayHornSound", &M::PlayHornSound)
      .Op("RemoveCrashCash", &M::RemoveCrashCash)
      .Op("NextTask", &M::NextTask)
      .Op("TaskCompleted", &M::TaskCompleted)
      .Op("LevelSuccess", &M::LevelSuccess)
      .Op("LevelFailed", &M::LevelFailed)
      .Op("LevelFailedOutOfFuel", &M::LevelFailedOutOfFuel)
      .Op("failedAfterNoReviveTimer", &M::failedAfterNoReviveTimer)
      .Op("DoubleReward", &M::DoubleReward)
      .Op("AddCashReward", &M::AddCashReward)
      .Op("RewardedAdForCoins", &M::RewardedAdForCoins)
      .Op("RewardedAdForDoubleCoins", &M::RewardedAdForDoubleCoins)
      .Op("RewardedAdForSkipLevel", &M::RewardedAdForSkipLevel)
      .Op("ShowFuelRefillPanel", &M::ShowFuelRefillPanel)
      .Op("FuelRefill", &M::FuelRefill)
      .Op("CancelFuelRefill", &M::CancelFuelRefill)
      .Op("RefuelOnCoins", &M::RefuelOnCoins)
      .Op("StartConsumeFuel", &M::StartConsumeFuel)
      .Op("OutOfFuel", &M::OutOfFuel);
}

namespace {

// Panels and labels are optional in a scene, so these helpers pass over a missing one.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

SoundBase* Sounds() { return SoundBase::_instance.get(); }

void PlayClip(const std::shared_ptr<const eng::AudioClip>& clip, float volume) {
  if (SoundBase* s = Sounds(); s && clip) s->PlayOne(clip, volume);
}

GameAudios* Audios() { return GameAudios::Instance.get(); }

bool IsCareer(const std::string& scene) { return scene == RideScenes::kCareerDay; }

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void Manager::Awake() {
  Instance = eng::Ref<Manager>(this);
  // A record set beforehand is kept; otherwise the shared one, which carries over from one scene
  // to the next, is used.
  if (!stateSave) stateSave = &SpawnManagerData::Shared();
  Show(environment, true);
  vehicleNo = ChosenVehicle::Index();
  music = GameConstants::Music;
  sceneName = GameConstants::SelectedMode;
  levelNo = GameConstants::SelectedLevel;
  // Start needs the value the scene was entered with; TurnDrivingControlsOn clears the global flag
  // later, for the next load.
  _GameStartFromHome = GameConstants::GameStartFromHome;
}

void Manager::OnDestroy() {
  // A scene left while out of fuel or paused must not leave the next one frozen.
  eng::Time::timeScale = 1.f;
  // Both flags are static and outlive the scene's objects, so they would carry on into the next
  // scene.
  Refueling::ConsumingFuel = false;
  CareerModeTimer::timer = false;
}

void Manager::Start() {
  // A choice beyond this scene's list falls back to the first vehicle.
  if (vehicleNo < 0 || vehicleNo >= static_cast<int>(gameVehicle.size())) vehicleNo = 0;
  UseVehicle(vehicleNo);
  if (PassengerManager* pm = PassengerManager::Instance.get()) pm->vehicleCurrentPosition = &Vehicle()->transform();
  if (mapCamera && !mapLookAtCamera) mapLookAtCamera = mapCamera->GetComponent<MapLookAtCamera>();
  if (currency && !currency->gameObject().GetComponent<CashLabel>()) CashLabel::On(currency.get());
  RefreshCash();
  totalRides = PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides);
  SetText(totalNumberOfRides, eng::Format::Plain(totalRides));
  // Vehicles alternate between two tunes: even numbers play 0, odd ones play 1.
  if (MusicBase* mb = MusicBase::instance()) mb->Play(vehicleNo % 2);

  // The walking intro is due for the first career level or, in other scenes, before the first
  // completed ride.
  const bool introDue = IsCareer(sceneName) ? levelNo < 1 : totalRides < 1;
  if (!_GameStartFromHome) {
    ResumeFromSavedPose();
  } else if (introDue) {
    Show(gameDriver, true);
    if (eng::SceneObject* v = Vehicle()) v->SetActive(true);
    // Frozen so that the car stays put while the driver walks to it; ShowRidesPanelAfterDriverSit
    // lifts this.
    if (vehicleRigidbody) vehicleRigidbody->constraints = eng::RigidbodyConstraints::FreezeAll;
    if (vehicleController) vehicleController->KillEngine();
    AllowControl(false);
    stateSave->Reset();
  } else {
    StartWithoutDriver();
  }
  GameConstants::ModeNumber = IsCareer(sceneName) ? 0 : sceneName == RideScenes::kDay ? 1 : 3;
  // The event name uses totalRides and levelNo, so the report comes after both are loaded.
  Report(GameStatus::Start);
}

// Null for an index out of range or an empty slot.
eng::SceneObject* Manager::Vehicle() const {
  if (vehicleNo < 0 || vehicleNo >= static_cast<int>(gameVehicle.size())) return nullptr;
  return gameVehicle[static_cast<std::size_t>(vehicleNo)].get();
}

// Makes a vehicle the current one: the cached body, controller and camera settings change
// together, so that later calls do not act on the old car.
void Manager::UseVehicle(int index) {
  vehicleNo = index;
  eng::SceneObject* v = Vehicle();
  if (!v) return;
  vehicleRigidbody = v->GetComponent<eng::Rigidbody>();
  vehicleController = v->GetComponent<eng::CarController>();
  cameraSettings = v->GetComponent<CameraSettings>();
  if (drivingCamera) {
    drivingCamera->target = vehicleController;
    if (cameraSettings) cameraSettings->ApplyTo(*drivingCamera);
  }
}

void Manager::PlaceVehicle(const glm::vec3& position, const glm::quat& rotation) {
  eng::SceneObject* v = Vehicle();
  if (!v) return;
  // A reset record holds an all-zero rotation: read as no rotation at all.
  const float len = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
  // Normalizing a zero-length rotation would divide by zero, so the identity takes its place.
  const glm::quat q = len > 1e-6f ? glm::normalize(rotation) : glm::quat(1.f, 0.f, 0.f, 0.f);
  v->transform().SetPositionAndRotation(position, q);
  if (vehicleRigidbody) {
    // A moved body keeps its speed; without this the car would roll on from the new spot.
    vehicleRigidbody->SetVelocity(glm::vec3(0.f));
    vehicleRigidbody->SetAngularVelocity(glm::vec3(0.f));
  }
  v->SetActive(true);
  if (drivingCamera) drivingCamera->Snap();
}

void Manager::SeatDriver() {
  // The intro script goes off first, so it cannot start a second hand-over for a driver already
  // seated.
  if (gameDriver)
    if (auto* d = gameDriver->GetComponent<Driver>()) d->SetEnabled(false);
  Show(driverCanvasControl, false);
  Show(driverCamera, false);
  Show(gameDriver, false);
  if (diverAnim) {
    diverAnim->SetLayerWeight(1, 1.f);
    diverAnim->SetFloat("Speed", 0.f);
    diverAnim->SetBool("SitStart", true);
    diverAnim->SetBool("SitLeft", false);
    diverAnim->SetBool("SitRight", false);
  }
}

// Both starts without the intro: the vehicle at `position`, the driver in
// his seat, the driving view and overlay up, the tank as the last ride left it.
void Manager::StartSeated(const glm::vec3& position, const glm::quat& rotation) {
  // Makes Driver::VehicleControlsOn return at once, so the intro hand-over cannot run on a seated
  // start.
  GameConstants::GameNextRide = true;
  Show(levelCompletePanel, false);
  PlaceVehicle(position, rotation);
  Show(vehicleStartArea, false);
  if (drivingCamera) drivingCamera->gameObject().SetActive(true);
  if (Player* p = Player::Instance.get()) Show(p->cutSceneCamEnter, false);
  Show(drivingCanvas, true);
  SeatDriver();
  // Must come before the caller resets the record, which holds this amount.
  if (refueling) refueling->SetRemainingFuelAmount(stateSave->fuelAmount);
}

void Manager::StartWithoutDriver() {
  const eng::SceneObject* v = Vehicle();
  glm::vec3 position = v ? v->transform().position() : glm::vec3(0.f);
  glm::quat rotation = v ? v->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  if (!vehicleStartPosition.empty()) {
    // A random start pose from the list; an empty list or slot leaves the vehicle's own scene pose
    // in use.
    const int i = eng::Random::Range(0, static_cast<int>(vehicleStartPosition.size()));
    if (const eng::Transform* pose = vehicleStartPosition[static_cast<std::size_t>(i)].get())
      position = pose->position(), rotation = pose->rotation();
  }
  StartSeated(position, rotation);
  FadeImageShort(true);
  PointNavigationAtVehicle();
  // In the intro start, the first TaskCompleted raises taskNo; here no such task is played, so it
  // is raised by hand.
  taskNo += 1;
  if (IsCareer(sceneName)) {
    if (PassengerManager* pm = PassengerManager::Instance.get()) pm->SelectLevelRide();
  } else {
    // Ride types alternate with the number of completed rides: 4 gives type 0, 5 gives type 1.
    StartFreeRide(totalRides % 2);
  }
  // Cleared once StartSeated has used it, so that a later load does not take the same fuel or pose
  // again.
  stateSave->Reset();
}

void Manager::ResumeFromSavedPose() {
  StartSeated(stateSave->savedPosition, stateSave->savedRotation);
  if (IsCareer(sceneName)) {
    // A career day entered past the garage (the dealership's modes panel)
    // plays its level as a seated start does: a free ride's pickup first
    // would make a second passenger, a second drop-off and a level paid
    // and counted twice.
    if (MusicBase* mb = MusicBase::instance()) mb->PlayMusic();
    HidePanelsForRide();
    AllowControl(true);
    PointNavigationAtVehicle();
    taskNo += 1;
    if (PassengerManager* pm = PassengerManager::Instance.get()) pm->SelectLevelRide();
  } else {
    // A free ride resumes with type 0 and no wait, from the pose that was saved.
    ShowRidesOptionsPanelAtNext();
  }
  stateSave->Reset();
}

// --- the ride loop --------------------------------------------------------------------------------

void Manager::SetRideFare(int rideFare) { rideReward = rideFare; }

void Manager::ClickSound() {
  if (SoundBase* s = Sounds()) s->PlayOne(s->Click, kClickVolume);
}

void Manager::PointNavigationAtVehicle() {
  eng::SceneObject* v = Vehicle();
  if (!v) return;
  if (gpsHandler) gpsHandler->From = &v->transform();
  if (mapLookAtCamera) mapLookAtCamera->target = &v->transform();
}

void Manager::HidePanelsForRide() {
  Show(levelCompletePanel, false);
  Show(failedPanel, false);
}

void Manager::ShowRidesPanelAfterDriverSit() {
  // Undoes the freeze that Start put on the car for the intro.
  if (vehicleRigidbody) vehicleRigidbody->constraints = eng::RigidbodyConstraints::None;
  if (MusicBase* mb = MusicBase::instance()) mb->PlayMusic();
  HidePanelsForRide();
  AllowControl(true);
  // In a career the walk to the car counts as a task: it is paid and gets its own panel, and
  // NextTask carries on from there.
  if (IsCareer(sceneName) && taskNo <= 2) TaskCompleted();
  else StartRoutine(RidePanelAfterSecond());
}

eng::Routine Manager::RidePanelAfterSecond() {
  co_await eng::Seconds(1.f);
  // The map and the route must follow the car before a ride gives them a target.
  PointNavigationAtVehicle();
  StartFreeRide(0);
}

// A free ride starts from the scene's offers board when it has one, else at once.
void Manager::StartFreeRide(int rideType) {
  // True means the board has taken the ride over; picking one here too would start a second.
  if (RideBoardBinding::Offer(rideType)) return;
  if (PassengerManager* pm = PassengerManager::Instance.get()) pm->SelectRide(rideType);
}

void Manager::ShowRidesOptionsPanel() {
  if (vehicleRigidbody) vehicleRigidbody->constraints = eng::RigidbodyConstraints::None;
  if (SoundBase* s = Sounds()) s->ClickActionSound();
  if (MusicBase* mb = MusicBase::instance()) mb->PlayMusic();
  HidePanelsForRide();
  AllowControl(true);
  StartRoutine(RidePanelAfterSecond());
}

// Unlike ShowRidesOptionsPanel, this leaves the body's constraints alone and offers the ride
// without the second's wait.
void Manager::ShowRidesOptionsPanelAtNext() {
  if (MusicBase* mb = MusicBase::instance()) mb->PlayMusic();
  HidePanelsForRide();
  AllowControl(true);
  PointNavigationAtVehicle();
  StartFreeRide(0);
}

void Manager::AllowControl(bool on) {
  if (!vehicleController) return;
  vehicleController->canControl = on;
  // Lets go of held inputs, so a pedal pressed at this moment does not stay down.
  if (!on) vehicleController->ReleaseInputs();
}

void Manager::Drag(float drag) {
  if (vehicleRigidbody) vehicleRigidbody->drag = drag;
}

void Manager::EngineVolumes(float minimum, float maximum) {
  // With `music` off the volumes stay as they are, whatever values a caller asks for.
  if (!music || !vehicleController) return;
  vehicleController->minEngineSoundVolume = minimum;
  vehicleController->maxEngineSoundVolume = maximum;
}

// Arms the car without starting it: the engine is off, the driving controls are hidden and the
// start button shows. GetControlsBack is the second half and starts the engine.
void Manager::TurnDrivingControlsOn() {
  Show(engineStartBtn, true);
  AllowControl(true);
  if (vehicleController) vehicleController->KillEngine();
  Show(drivingControls, false);
  EngineVolumes(0.3f, 0.35f);
  // Read by the next scene's Awake, where a cleared flag leads to ResumeFromSavedPose unless
  // RestartGame or NextRide sets it again.
  GameConstants::GameStartFromHome = false;
  eng::Time::timeScale = 1.f;
}

void Manager::StartCareerClock() {
  // A set flag means the clock runs already, so repeated calls from GetControlsBack, NextTask and
  // the fuel bay do not restart its current second.
  if (!IsCareer(sceneName) || CareerModeTimer::timer) return;
  // Set before the start, because Tick ends at once when it finds the flag clear.
  CareerModeTimer::timer = true;
  if (CareerModeTimer* t = CareerModeTimer::Instance.get()) t->StartLevelTimer();
}

void Manager::GetControlsBack() {
  Show(drivingControls, true);
  if (drivingCamera) drivingCamera->gameObject().SetActive(true);
  Show(mapCamera, true);
  Show(engineStartBtn, false);
  Drag(0.f);
  AllowControl(true);
  // The engine-start button is what starts the engine again after arming.
  if (vehicleController && !vehicleController->engineRunning) vehicleController->StartEngine();
  EngineVolumes(0.3f, 0.35f);
  // Fuel use and the day clock resume together with the controls.
  if (refueling) refueling->ResumeConsumeFuel();
  StartCareerClock();
  ClickSound();
  eng::Time::timeScale = 1.f;
}

// Brings the car to rest by drag instead of setting its speed to zero; TimeRestored or
// GetControlsBack puts the values back.
void Manager::GetControlsOff() {
  Drag(5.f);
  AllowControl(false);
  EngineVolumes(0.f, 0.f);
}

void Manager::BoostSpeed() {
  // Adds to the current limit, so two calls raise it by 40 for this vehicle.
  if (vehicleController) vehicleController->maxspeed += 20.f;
  AllowControl(true);
  Show(drivingControls, true);
  Drag(kDrivingDrag);
  EngineVolumes(0.3f, 0.35f);
  if (refueling) refueling->ResumeConsumeFuel();
}

void Manager::UpdateRespawnPosition(eng::Transform* pose) { respawnPosition = pose; }

void Manager::Respawnvehicle() {
  ClickSound();
  FadeImage(true);
  // Off until RespawnWait ends, so a second press cannot overlap the first.
  if (respawnButton) respawnButton->interactable = false;
  AllowControl(false);
  Drag(10.f);
  if (eng::SceneObject* v = Vehicle(); v && respawnPosition) {
    v->transform().SetPositionAndRotation(respawnPosition->position(), respawnPosition->rotation());
    if (vehicleRigidbody) {
      vehicleRigidbody->SetVelocity(glm::vec3(0.f));
      vehicleRigidbody->SetAngularVelocity(glm::vec3(0.f));
    }
  } else if (carRescue) {
    // No passenger point passed yet: back on the nearest road instead.
    carRescue->Rescue();
  }
  StartRoutine(RespawnWait());
}

eng::Routine Manager::RespawnWait() {
  // Real time, so the wait ends even while the game clock is paused.
  co_await eng::RealSeconds(1.f);
  Drag(kDrivingDrag);
  AllowControl(true);
  if (respawnButton) respawnButton->interactable = true;
}

void Manager::ReplaceVehicle() {
  FadeImage(true);
  // The draw covers at most the first four vehicles. With fewer than two, the loop below might
  // find nothing but the selected one and would not end.
  const int count = std::min<int>(4, static_cast<int>(gameVehicle.size()));
  if (count < 2) return;
  int next = eng::Random::Range(0, count);
  while (next == GameConstants::selectedVehicle) next = eng::Random::Range(0, count);
  eng::SceneObject* old = Vehicle();
  eng::SceneObject* fresh = gameVehicle[static_cast<std::size_t>(next)].get();
  if (!old || !fresh) return;
  fresh->transform().SetPositionAndRotation(old->transform().position(), old->transform().rotation());
  // The draw avoids selectedVehicle, which need not be the car now driven, so both can be the same
  // object; it then stays on.
  if (fresh != old) old->SetActive(false);
  fresh->SetActive(true);
  GameConstants::GameVehicleChange = true;
  if (Player* p = fresh->GetComponent<Player>()) Player::Instance = p;
  // The calls after this use the cached controller and Vehicle(), so the switch comes first.
  UseVehicle(next);
  if (speedHandler) speedHandler->ChangeVehicle(next);
  Show(drivingControls, true);
  PointNavigationAtVehicle();
  if (vehicleController) vehicleController->StartEngine();
  GetControlsBack();
  if (music) eng::AudioListener::pause = false;
  eng::Time::timeScale = 1.f;
}

void Manager::DisableChangeVehicleProps() {
  for (auto& o : propsChangeVehicle) Show(o, false);
}

// --- pause and leaving ----------------------------------------------------------------------------

void Manager::Interstitial(const std::string& placement) { ModeAdverts::Interstitial(placement); }

bool Manager::TakeAdvertSkip() {
  // Asking clears the mark, so one watched advert cancels one interstitial, whichever place asks
  // first.
  const bool skip = rewardedShown;
  rewardedShown = false;
  return skip;
}

void Manager::GamePause() {
  ClickSound();
  PauseFlow::Pause(pausePanel, music, sceneName + PauseFlow::kPausePlacement);
}

void Manager::GameResume() {
  ClickSound();
  PauseFlow::Resume(pausePanel, music);
}

void Manager::StaticAds() { Interstitial(sceneName + PauseFlow::kPausePlacement); }

void Manager::LeaveTo(const std::string& scene) {
  StartRoutine(LoadAsync(scene));
  PauseFlow::Leave(music);
}

void Manager::Home() {
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  ClickSound();
  Report(GameStatus::Leave);
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
  // Going home drops the saved pose and fuel; the next visit starts from a fresh record.
  stateSave->Reset();
  LeaveTo(RideScenes::kMain);
}

void Manager::HomeFromPause() { Home(); }

void Manager::RestartGame() {
  // Sends the reloaded scene to the intro or the seated start instead of a saved pose.
  GameConstants::GameStartFromHome = true;
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  LeaveTo(sceneName);
  ClickSound();
  Report(GameStatus::Restart);
}

void Manager::NextRide() {
  ClickSound();
  // AdvertBar resets the time scale just for tasks, so it is done here for a ride.
  eng::Time::timeScale = 1.f;
  Show(levelCompletePanel, false);
  // Saved now, while the car still stands where the ride ended.
  if (eng::SceneObject* v = Vehicle()) {
    stateSave->savedPosition = v->transform().position();
    stateSave->savedRotation = v->transform().rotation();
  }
  // Without a tank in the scene the next ride begins full.
  stateSave->fuelAmount = refueling ? refueling->remainingFuel : SpawnManagerData::kFullFuel;
  // The bar runs on after this call returns, so its callback checks that the manager still exists.
  eng::Ref<Manager> self(this);
  AdvertBar(3.f, true, [self] {
    if (!self) return;
    Manager& m = *self;
    // While the modes are locked, a finished ride outside the free drive goes back to the main
    // scene and the record is dropped. Otherwise the same scene loads again and its seated start
    // reads the saved fuel.
    if (m.sceneName != RideScenes::kFree && !GameConstants::AllModesUnlock) {
      GameConstants::CareerDayNextRide = true;
      GameConstants::GameVehicleChange = false;
      GameConstants::GameNextRide = false;
      m.stateSave->Reset();
      if (m.drivingCamera) m.drivingCamera->SetMode(eng::DrivingCameraMode::ThirdPerson);
      eng::SceneManager::LoadScene(RideScenes::kMain);
    } else {
      GameConstants::GameStartFromHome = true;
      eng::SceneManager::LoadScene(m.sceneName);
    }
  });
}

eng::Routine Manager::LoadAsync(std::string scene) {
  if (SoundBase* s = Sounds()) s->Stop();
  ClickSound();
  eng::Ref<Manager> self(this);
  LoadingScreen::Options options;
  options.placement = sceneName + "_Loading_NextRide_" + scene;
  options.skipAdvert = [self] { return self && self->TakeAdvertSkip(); };
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, scene, options);
  co_await screen;
}

// The short bar before the next task (no advert) or the next ride (one
// interstitial after a second, unless a doubled fare was just watched).
void Manager::AdvertBar(float duration, bool beforeNextRide, std::function<void()> then) {
  if (!beforeNextRide) eng::Time::timeScale = 1.f;
  eng::Ref<Manager> self(this);
  TimedBar::Options options;
  options.seconds = duration;
  // The bar is gone before the action starts a ride or loads a scene.
  options.hide = TimedBar::Hide::BeforeAction;
  options.advertAfter = beforeNextRide ? 1.f : -1.f;
  options.placement = sceneName + "_Loading_NextRide";
  options.skipAdvert = [self] { return self && self->TakeAdvertSkip(); };
  StartRoutine(TimedBar::Run({loadingAdPanel, loadingAdBarFiller, {}}, options, std::move(then)));
}

// --- fades and small effects ---------------------------------------------------------------------

void Manager::FadeImage(bool fadeAway) { Fade(1.25f, fadeAway); }
void Manager::FadeImageLong(bool fadeAway) { Fade(2.1f, fadeAway); }
void Manager::FadeImageShort(bool fadeAway) { Fade(0.85f, fadeAway); }

void Manager::Fade(float peak, bool fadeAway) { StartRoutine(ScreenFade::Run(fadeImage, fadeAway, peak)); }

void Manager::SetGPSHandler() {
  LevelManager* script = LevelManager::Instance.get();
  // Checked before CheckPoint is called, since that call uses up a checkpoint even if nothing can
  // show it.
  if (!gpsHandler || !script) return;
  // Past the last checkpoint this is null, which clears the target.
  gpsHandler->Target = script->CheckPoint();
  if (eng::SceneObject* v = Vehicle()) gpsHandler->From = &v->transform();
}

void Manager::PickupCompleteAd() {
  if (!IsCareer(sceneName)) Interstitial(sceneName + "_OnRidePick");
}

void Manager::ScreamSound() {
  if (GameAudios* a = Audios()) PlayClip(a->ScreamSound, 0.2f);
}

void Manager::PlayHornSound() {
  if (GameAudios* a = Audios()) PlayClip(a->HornSoundClip, 0.25f);
}

void Manager::RemoveCrashCash() {
  // Switched off first, so that switching it on below is a fresh start and a second hit shows the
  // notice again.
  Show(crashToast, false);
  // With 50 cash this leaves 30; with 15 nothing is taken, so the balance does not go below zero.
  if (ModeCash::CanSpend(kCrashPenalty)) ModeCash::Add(-kCrashPenalty);
  RefreshCash();
  Show(crashToast, true);
}

void Manager::RefreshCash() {
  // Reads the stored balance, so it has to follow a payment, not precede it.
  currentCash = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  SetText(currency, eng::Format::Plain(currentCash));
}

// --- ends of tasks and rides ----------------------------------------------------------------------

std::string Manager::EventName(GameStatus status) const {
  // failReason must be set before a fail is reported, as it is passed along here.
  return RideEvents::Name(sceneName, totalRides, levelNo, status, failReason);
}

void Manager::Report(GameStatus status) { AnalyticsManager::ReportGameEvent(EventName(status)); }

void Manager::Pay() {
  // Paid the moment the task or ride ends, before its panel comes up, so
  // that leaving (or pausing and leaving) while the panel is on its way
  // keeps the fare. The count-ups only show it.
  bonusReward = RidePay::NextBonus(bonusReward);
  // The raised bonus is kept in the field, so the next step builds on it and the panel later shows
  // the same figure.
  ModeCash::Add(rideReward + bonusReward);
  // A new panel brings a new doubling offer; DoubleReward switches these off again.
  for (auto& b : doubleRewardButtons)
    if (b) b->interactable = true;
}

// Both ends, a task's and a ride's: the cut-scene cameras give way to the
// driving view, the engine goes quiet, the day clock stops and the step is
// paid; the panel comes up a moment later and the cash offer stops.
void Manager::EndStep(bool task) {
  // Tick sees this after its current second and stops without taking that second off.
  CareerModeTimer::timer = false;
  if (Player* p = Player::Instance.get()) {
    Show(p->cutSceneCamEnter, false);
    Show(p->cutSceneCamExit, false);
  }
  if (drivingCamera) drivingCamera->gameObject().SetActive(true);
  // Between tasks the drive goes on, so the engine and fuel use are left running; the end of a
  // ride stops both.
  if (!task) {
    if (vehicleController) vehicleController->KillEngine();
    Refueling::ConsumingFuel = false;
  }
  EngineVolumes(0.f, 0.f);
  Pay();
  ScriptedLevel::StepPaid();
  // The panel waits over two seconds, so the counters below have already moved on when it reads
  // taskNo and levelNo.
  StartRoutine(RewardPanel(task));
  if (task) taskNo += 1;
  else AdvanceCounters();
  if (RewardedAdScenario* r = RewardedAdScenario::Instance.get()) r->StopRewardedScenario();
}

void Manager::TaskCompleted() { EndStep(true); }

void Manager::LevelSuccess() { EndStep(false); }

// The task or success panel with its count-ups. The task panel's
// interstitial gives way once to a doubled fare just watched; the success
// panel's always asks (outside the free drive).
eng::Routine Manager::RewardPanel(bool task) {
  co_await eng::Seconds(2.15f);
  if (music) {
    if (MusicBase* mb = MusicBase::instance()) mb->StopMusic();
  }
  // Fare and bonus are read after the wait, so they must keep their paid values until here.
  SetText(task ? taskDoubleRewardText : doubleRewardText, eng::Format::Plain(rideReward * 2));
  Show(task ? taskCompletePanel : levelCompletePanel, true);
  if (GameAudios* a = Audios()) PlayClip(a->Complete, 0.25f);
  StartRoutine(CountUp(task ? taskRewardText : levelRewardText, rideReward, RidePay::kFareCountStep, 0.00001f));
  StartRoutine(CountUp(task ? taskBonusRewardText : bonusRewardText, bonusReward, RidePay::kBonusCountStep, 0.001f));
  RefreshCash();
  if (task && TakeAdvertSkip()) co_return;
  if (!AdsManager::Instance || sceneName == RideScenes::kFree) co_return;
  // Level index 0 is written as 1, while taskNo already carries the raise from EndStep: a task
  // that ended as 1 is written as 2.
  Interstitial(task ? sceneName + "_" + std::to_string(levelNo + 1) + "_" + std::to_string(taskNo) + "_TaskComplete"
                    : sceneName + "_OnComplete");
}

void Manager::NextTask() {
  ClickSound();
  Show(taskCompletePanel, false);
  eng::Ref<Manager> self(this);
  AdvertBar(1.5f, false, [self] {
    if (!self) return;
    Manager& m = *self;
    // taskNo was raised at the end of the last task. At 1 the level's ride has still to be picked;
    // at other values the ride goes on and the controls come back.
    if (m.taskNo == 1) {
      m.PointNavigationAtVehicle();
      if (PassengerManager* pm = PassengerManager::Instance.get()) pm->SelectLevelRide();
    } else {
      m.GetControlsBack();
    }
    m.StartCareerClock();
    if (MusicBase* mb = MusicBase::instance()) mb->PlayMusic();
  });
}

void Manager::AdvanceCounters() {
  if (IsCareer(sceneName)) {
    // RideProgress works out three numbers together: the stored count, this scene's levelNo and
    // the global selection.
    const RideProgress::Career next = RideProgress::AfterCareerLevel(
        PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels), levelNo, GameConstants::SelectedLevel);
    if (next.cmLevels != PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels))
      PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, next.cmLevels);
    levelNo = next.levelNo;
    GameConstants::SelectedLevel = next.selectedLevel;
  } else {
    const int firstFive = PlayerPrefs::GetInt(PlayerPrefsHandler::FirstFiveRidesCount);
    // An unchanged result means the count has stopped growing, and nothing is written then.
    if (RideProgress::FirstFiveAfterRide(firstFive) != firstFive)
      PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, firstFive + 1);
    totalRides = PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides) + 1;
    PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, totalRides);
    SetText(totalNumberOfRides, eng::Format::Plain(totalRides));
  }
  // Reported after the counters move, so the event name carries the new numbers.
  Report(GameStatus::Complete);
}

eng::Routine Manager::CountUp(eng::Ref<eng::Text> label, int amount, int step, float wait) {
  co_await eng::Seconds(2.f);
  SetText(label, " ");
  // The step must be above zero or the loop would not end. It may overshoot: an amount of 95 in
  // steps of 10 shows 100, and the last SetText puts 95 back.
  for (int value = 0; value < amount;) {
    value += step;
    SetText(label, eng::Format::Plain(value));
    co_await eng::Seconds(wait);
  }
  SetText(label, eng::Format::Plain(amount));
}

void Manager::LevelFailed() {
  if (music) {
    if (MusicBase* mb = MusicBase::instance()) mb->StopMusic();
  }
  if (GameAudios* a = Audios()) PlayClip(a->Fail, 0.25f);
  GetControlsOff();
  Refueling::ConsumingFuel = false;
  // The reason is matched by exact text; an unknown one leaves the line blank.
  SetText(failReasonText, failReason == "OutOfTime" ? "The day is over" : failReason == "OutOfFuel" ? "Out of fuel" : "");
  Show(failedPanel, true);
  Report(GameStatus::Fail);
  Interstitial(sceneName + "_OnFailed");
}

void Manager::LevelFailedOutOfFuel() {
  failReason = "OutOfFuel";
  LevelFailed();
}

void Manager::failedAfterNoReviveTimer(float seconds) {
  if (CareerModeTimer* t = CareerModeTimer::Instance.get()) t->StartContinueCountdown(seconds);
}

// The first half of a time-out, called from Tick; TimeRestored is its counterpart after a reset
// and gives back drag, control and sound.
void Manager::TimeRanOut() {
  Show(reviveTimerPanel, true);
  GetControlsOff();
}

void Manager::TimeRestored() {
  Drag(kDrivingDrag);
  AllowControl(true);
  EngineVolumes(0.3f, 0.35f);
}

void Manager::DoubleReward() {
  // Lets TakeAdvertSkip cancel the next interstitial, as the player has just watched an advert.
  rewardedShown = true;
  ModeCash::Add(rideReward * 2);
  // Both panels' labels are written, since this method does not know which one is open.
  SetText(levelRewardText, eng::Format::Plain(rideReward * 2));
  SetText(taskRewardText, eng::Format::Plain(rideReward * 2));
  // One doubled fare per panel: the offer is spent once it has paid.
  for (auto& b : doubleRewardButtons)
    if (b) b->interactable = false;
  RefreshCash();
}

void Manager::AddCashReward(int amount) {
  eng::Application::ReleaseUnusedAssets();
  FreeCashOffer::Grant({watchVideoPanel}, amount);
  RefreshCash();
}

void Manager::RewardedAdForCoins(std::string placement) {
  eng::Ref<Manager> self(this);
  ModeAdverts::Rewarded(this, placement, [self] { self->AddCashReward(kRewardedCash); });
}

void Manager::RewardedAdForDoubleCoins(std::string placement) {
  eng::Ref<Manager> self(this);
  ModeAdverts::Rewarded(this, placement, [self] {
    // A grant arriving after the offer was spent pays nothing more.
    for (auto& b : self->doubleRewardButtons)
      if (b && !b->interactable) return;
    self->DoubleReward();
  });
}

void Manager::RewardedAdForSkipLevel(std::string placement) {
  eng::Ref<Manager> self(this);
  // The same scene loads again with the selected level as it stands; this method does not change
  // it.
  ModeAdverts::Rewarded(this, placement, [self] { self->RestartGame(); });
}

// --- fuel -------------------------------------------------------------------------------------------

void Manager::ShowFuelRefillPanel() {
  FadeImage(true);
  Show(fuelRefillPanel, true);
}

// Off the fuel bay, filled or not: the car back in hand and the day clock
// running; driving on without a fill burns the tank on from where it was.
void Manager::LeaveFuelBay(bool filled) {
  ClickSound();
  eng::Time::timeScale = 1.f;
  Show(fuelRefillPanel, false);
  AllowControl(true);
  Drag(kDrivingDrag);
  EngineVolumes(0.3f, 0.35f);
  // The filled case leaves the tank to the caller: RefuelOnCoins calls Refuel after this.
  if (!filled && refueling) refueling->ResumeConsumeFuel();
  StartCareerClock();
}

void Manager::FuelRefill() { LeaveFuelBay(true); }

void Manager::CancelFuelRefill() { LeaveFuelBay(false); }

void Manager::RefuelOnCoins() {
  ClickSound();
  // When the price is not paid, the fuel panel stays open and the tank is untouched.
  if (!FreeCashOffer::Spend(kRefuelPrice, watchVideoPanel)) return;
  RefreshCash();
  FuelRefill();
  // Last, as LeaveFuelBay has by then set time running and given the car back.
  if (refueling) refueling->Refuel();
}

void Manager::StartConsumeFuel() {
  if (refueling) refueling->ResumeConsumeFuel();
}

void Manager::OutOfFuel() {
  Drag(6.f);
  EngineVolumes(0.f, 0.f);
  AllowControl(false);
  // Stops game time, so waits counted in eng::Seconds stand still too. LeaveFuelBay sets it
  // running again, and OnDestroy does so if the scene is left like this.
  eng::Time::timeScale = 0.f;
}

}  // namespace game
