#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/rides/RideEvents.h"

namespace eng {
class Animator;
class Button;
class CarController;
class CarRescue;
class DrivingCamera;
class Image;
class Rigidbody;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class CameraSettings;
class GpsHandler;
class MapLookAtCamera;
class Refueling;
class SpawnManagerData;
class SpeedHandler;

// The controller of a ride scene ("CareerDayScene", "DayScene", "FreeMode",
// "NightScene"): places the vehicle, runs the intro of a player's first ride,
// arms the vehicle for each ride, pays fares and advances the counters, and
// runs pause, restart, home and the next ride. Passengers are chosen by
// PassengerManager, fuel is Refueling's, the day clock CareerModeTimer's.
class Manager : public eng::Component {
 public:
  using GameStatus = RideEvents::GameStatus;
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kDrivingDrag = 0.015f;
  static constexpr int kCrashPenalty = 20;
  static constexpr int kRefuelPrice = 1000;
  static constexpr int kRewardedCash = 1000;

  static inline eng::Ref<Manager> Instance;

  // --- scene fields ---
  std::vector<eng::Ref<eng::SceneObject>> gameVehicle;  // by garage index 0..3
  eng::Ref<eng::SceneObject> gameDriver;
  std::vector<eng::Ref<eng::Transform>> vehicleStartPosition;
  eng::Ref<eng::SceneObject> vehicleStartArea;
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::SceneObject> drivingCanvas;
  eng::Ref<eng::SceneObject> levelCompletePanel;
  eng::Ref<eng::SceneObject> taskCompletePanel;
  eng::Ref<eng::SceneObject> pausePanel;
  eng::Ref<eng::SceneObject> failedPanel;
  eng::Ref<eng::SceneObject> fuelRefillPanel;
  eng::Ref<eng::SceneObject> reviveTimerPanel;
  eng::Ref<eng::Button> respawnButton;
  eng::Ref<eng::SceneObject> engineStartBtn;
  eng::Ref<eng::Image> fadeImage;
  eng::Ref<eng::SceneObject> environment;
  eng::Ref<eng::Text> currency;
  eng::Ref<eng::Text> levelRewardText;
  eng::Ref<eng::Text> bonusRewardText;
  eng::Ref<eng::Text> doubleRewardText;
  eng::Ref<eng::Text> taskRewardText;
  eng::Ref<eng::Text> taskBonusRewardText;
  eng::Ref<eng::Text> taskDoubleRewardText;
  eng::Ref<eng::Text> totalNumberOfRides;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<GpsHandler> gpsHandler;
  eng::Ref<eng::SceneObject> mapCamera;
  eng::Ref<MapLookAtCamera> mapLookAtCamera;
  eng::Ref<Refueling> refueling;
  eng::Ref<eng::SceneObject> watchVideoPanel;
  eng::Ref<eng::SceneObject> loadingAdPanel;
  eng::Ref<eng::Image> loadingAdBarFiller;
  eng::Ref<eng::Transform> respawnPosition;
  eng::Ref<SpeedHandler> speedHandler;
  SpawnManagerData* stateSave = nullptr;  // SpawnManagerData::Shared() when unset
  eng::Ref<eng::SceneObject> driverCanvasControl;
  eng::Ref<eng::SceneObject> driverCamera;
  eng::Ref<eng::Animator> diverAnim;
  eng::Ref<eng::SceneObject> crashToast;
  std::vector<eng::Ref<eng::SceneObject>> propsChangeVehicle;
  eng::Ref<CameraSettings> cameraSettings;
  eng::Ref<eng::Rigidbody> vehicleRigidbody;
  eng::Ref<eng::CarController> vehicleController;
  eng::Ref<eng::CarRescue> carRescue;  // puts the car back on a road when no passenger point was passed yet
  // The failure panel's reason line and the doubled-fare buttons (one grant a panel).
  eng::Ref<eng::Text> failReasonText;
  std::vector<eng::Ref<eng::Button>> doubleRewardButtons;

  // --- state ---
  int levelNo = 0;
  int currentCash = 0;
  int totalRides = 0;
  int vehicleNo = 0;
  int taskNo = 0;
  int bonusReward = 50;
  int rideReward = 250;
  std::string failReason;
  std::string sceneName;
  bool music = true;
  bool _GameStartFromHome = true;
  bool rewardedShown = false;

  // --- the ride loop ---
  void SetRideFare(int rideFare);
  void ClickSound();
  void ShowRidesPanelAfterDriverSit();
  void ShowRidesOptionsPanel();
  void ShowRidesOptionsPanelAtNext();
  void TurnDrivingControlsOn();
  void GetControlsBack();
  void GetControlsOff();
  void BoostSpeed();
  void Respawnvehicle();
  void UpdateRespawnPosition(eng::Transform* pose);
  void ReplaceVehicle();
  void DisableChangeVehicleProps();
  // --- pause and leaving ---
  void GamePause();
  void GameResume();
  void StaticAds();
  void Home();
  void HomeFromPause();
  void RestartGame();
  void NextRide();
  // --- fades and small effects ---
  void FadeImage(bool fadeAway);
  void FadeImageLong(bool fadeAway);
  void FadeImageShort(bool fadeAway);
  void PickupCompleteAd();
  // The route line leads from the vehicle to the next checkpoint of the
  // level's scripted sequence (LevelManager); nothing without one.
  void SetGPSHandler();
  void ScreamSound();
  void PlayHornSound();
  void RemoveCrashCash();
  // --- ends of tasks and rides, rewards ---
  void NextTask();
  void TaskCompleted();
  void LevelSuccess();
  void LevelFailed();
  void LevelFailedOutOfFuel();
  void failedAfterNoReviveTimer(float seconds);
  void DoubleReward();
  void AddCashReward(int amount);
  void RewardedAdForCoins(std::string placement);
  void RewardedAdForDoubleCoins(std::string placement);
  void RewardedAdForSkipLevel(std::string placement);
  // --- fuel ---
  void ShowFuelRefillPanel();
  void FuelRefill();
  void CancelFuelRefill();
  void RefuelOnCoins();
  void StartConsumeFuel();
  void OutOfFuel();
  // The day clock ran out: the continue panel shows and the vehicle stops
  // until the player continues (or the level fails).
  void TimeRanOut();
  void TimeRestored();

  // The vehicle now driven (null before Start).
  eng::SceneObject* Vehicle() const;
  // The analytics name of `status` now.
  std::string EventName(GameStatus status) const;
  void RefreshCash();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UseVehicle(int index);
  void StartFreeRide(int rideType);
  void StartSeated(const glm::vec3& position, const glm::quat& rotation);
  void StartWithoutDriver();
  void ResumeFromSavedPose();
  void SeatDriver();
  void PlaceVehicle(const glm::vec3& position, const glm::quat& rotation);
  void EngineVolumes(float minimum, float maximum);
  void AllowControl(bool on);
  void Drag(float drag);
  void PointNavigationAtVehicle();
  void HidePanelsForRide();
  void Report(GameStatus status);
  void AdvanceCounters();
  void Pay();
  void StartCareerClock();
  void Interstitial(const std::string& placement);
  // True once after a doubled fare was granted: the next advert it would
  // have asked for (a task panel's, the next ride's, a loading screen's) is skipped.
  bool TakeAdvertSkip();
  void EndStep(bool task);
  void LeaveFuelBay(bool filled);
  void LeaveTo(const std::string& scene);

  eng::Routine RidePanelAfterSecond();
  eng::Routine RewardPanel(bool task);
  eng::Routine CountUp(eng::Ref<eng::Text> label, int amount, int step, float wait);
  void Fade(float peak, bool fadeAway);
  eng::Routine RespawnWait();
  eng::Routine LoadAsync(std::string scene);
  void AdvertBar(float duration, bool beforeNextRide, std::function<void()> then);
};

}  // namespace game
