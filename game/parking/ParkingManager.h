#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/parking/ParkingReward.h"

namespace eng {
class Button;
class CarController;
class DrivingCamera;
class Image;
class OrbitCamera;
class Rigidbody;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class CameraSettings;
class GpsHandler;
class MapLookAtCamera;
class SpeedHandler;

// The parking lot's controller (scene "Parking"). Every load draws a fresh
// layout (an obstacle on each obstacle point, the target spot, the start
// pose), then the player drives the garage's vehicle into the glowing spot.
// Touching its "FinishPoint" volume parks the car (VehicleController), the
// bar fills, the counter "CompletedParkingRides" goes up and the complete
// panel pays 250 + a 75 bonus, with a doubled reward for an advert. A hard
// hit or leaving the yard fails the level (ParkingFailureWatch).
//
// Loading, pause, the complete panel's payout, cash labels, adverts and the
// fade are the mode kit's (game/modes); this class keeps the flow and its
// rules: the payout happens once per load, the double reward only inside
// its advert's grant and once, and the swap never hands over the garage's
// own vehicle number.
class ParkingManager : public eng::Component {
 public:
  enum class GameStatus { Start = 0, Fail = 1, Complete = 2, Leave = 3, Restart = 4 };

  static inline const std::string kCounterKey = "CompletedParkingRides";
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kCompleteVolume = 0.25f;
  static constexpr float kRewardedDelay = 0.75f;   // s between a grant and its reward
  static constexpr float kPanelDelay = 1.f;        // s from completion to the complete panel
  static constexpr float kCountUpDelay = 2.f;      // s before the rewards count up
  static constexpr float kFillStepWait = 0.0008f;  // s between fill steps (one frame)
  static constexpr float kBoostTopSpeed = 20.f;    // km/h added by the boost
  static constexpr float kBoostDrag = 0.015f;
  static constexpr int kRewardedCash = 1000;

  // "Start", "Fail", ...
  static const char* StatusName(GameStatus status);
  // "{scene}_Ride_{completed + 1}_{status}": Parking_Ride_4_Start with three completed.
  static std::string RideEventName(const std::string& scene, int completedRides, GameStatus status);

  static inline eng::Ref<ParkingManager> Instance;

  std::vector<eng::Ref<eng::Transform>> SpawnPoints;
  std::vector<eng::Ref<eng::Transform>> LevelObstaclesPoints;
  std::vector<eng::Ref<eng::Transform>> LevelObstacles;  // templates, switched off
  std::vector<eng::Ref<eng::Transform>> FinalParkingObjectPoints;
  eng::Ref<eng::Transform> FinalParkingObject;  // the spot; its "FinishPoint" volume moves with it
  std::vector<eng::Ref<eng::CarController>> Vehicles;  // by the garage's vehicle number
  int VehicleIndex = 0;
  eng::Ref<eng::SceneObject> driver;
  eng::Ref<eng::SceneObject> LevelCompletePanel;
  eng::Ref<eng::SceneObject> LevelFailedPanel;
  eng::Ref<eng::SceneObject> LevelPausePanel;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::SceneObject> watchVideoPanel;
  eng::Ref<eng::Image> ParkingFillBar;
  eng::Ref<eng::Image> fadeImage;
  eng::Ref<eng::Text> currency;
  eng::Ref<eng::Text> levelRewardText;
  eng::Ref<eng::Text> bonusRewardText;
  eng::Ref<eng::Text> doubleRewardText;
  eng::Ref<eng::Text> totalNumberOfRides;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<SpeedHandler> speedHandler;
  eng::Ref<eng::Rigidbody> vehicleRigidbody;
  eng::Ref<GpsHandler> gpsHandler;
  bool rewardShown = false;
  eng::Ref<MapLookAtCamera> mapLookAtCamera;
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::OrbitCamera> cameraCarSelection;
  eng::Ref<CameraSettings> cameraSettings;
  eng::Ref<eng::SceneObject> environment;
  eng::Ref<eng::CarController> vehicleController;
  std::string sceneName;
  int currentCash = 0;
  int totalRides = 0;
  int bonusReward = ParkingReward::kBonusReward;
  int rideReward = ParkingReward::kRideReward;
  bool music = true;
  // The complete panel's double button: spent once the double is granted.
  eng::Ref<eng::Button> doubleRewardBtn;

  void LevelFailed();
  void LevelPause();
  void Resume();
  void Restart();
  void Home();
  void Next();
  void ReplaceVehicle();
  void BoostSpeed();
  void CheckGadget();
  void FadeImage(bool fadeAway);
  void RewardedAdForCoins(const std::string& placementName);
  void RewardedAdForDoubleCoins(const std::string& placementName);
  void RewardedAdForSkipLevel(const std::string& placementName);
  void AddCashRewardedAD();
  void RewardDoubleOnAd();
  void SkipOnRewarded();
  void AddCashReward(int rewardAmount);
  void DoubleReward();
  void GetControlsBack();
  void BeforeLevelCompleteAction();
  void LevelComplete();

  // Where the level stands: driving, parked (bar filling), complete, failed.
  bool parked() const { return parked_; }
  bool completed() const { return completed_; }
  bool failed() const { return failed_; }
  bool paid() const { return paid_; }
  // The vehicle in use (the entry of Vehicles at VehicleIndex).
  eng::CarController* vehicle() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LayOut();
  void TakeVehicle(int index);
  void ApplyCameraSetting();
  void ReportEvent(GameStatus status);
  void Click();
  void LeaveTo(const std::string& scene);
  eng::Routine ParkingStateCheck();
  eng::Routine ShowSuccessPanel();
  eng::Routine TypeLevelReward(eng::Ref<eng::Text> label, int amount);
  eng::Routine TypeBonusReward(eng::Ref<eng::Text> label, int amount);
  eng::Routine LoadAsync(std::string scene);
  eng::Routine RewardedDelay(std::function<void()> reward);

  bool parked_ = false;
  bool completed_ = false;
  bool failed_ = false;
  bool paid_ = false;
  bool leaving_ = false;
  bool doubled_ = false;
};

}  // namespace game
