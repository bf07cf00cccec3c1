#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/VehicleRoster.h"

namespace eng {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class DragRotateObject;
class UIDrage;
class UpgradeSystem;
class VehicleLockingDetail;

// The garage's controller: one vehicle at a time on the turntable; browse,
// buy for cash or unlock by rewarded adverts, upgrade four specs, and play
// the mode chosen in the menu (GameConstants::SelectedMode) with the shown
// vehicle, or go back to the menu.
//
// Money: every spend is checked against the stored balance first; too little
// cash opens `watchVideoPanel` and changes nothing else. An unlocked vehicle
// is never bought again, a spec at five upgrades is never charged, and a
// locked vehicle is not upgraded.
class Garage : public eng::Component {
 public:
  static inline eng::Ref<Garage> Instance;
  static inline const std::string kUnlockPlacement = "Reward_UnlockBus_Video_Count";
  static inline const std::string kLoadingPlacement = "_Selection_Loading";
  static constexpr int kCoinsReward = 1000;
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kRewardDelay = 0.75f;  // seconds before a reward button's reward lands
  static constexpr float kBarSpeed = 1.5f;      // the bars close this share of their gap per second

  // --- vehicles and purchase ---
  std::vector<eng::Ref<eng::SceneObject>> gameVehicle;  // garage order; each with a VehicleLockingDetail and a Rigidbody
  eng::Ref<eng::Transform> vehicleStartPos;             // the turntable spot a shown vehicle drops onto
  static inline int vehicleIndex = 0;
  eng::Ref<eng::SceneObject> next, prev;
  eng::Ref<eng::Button> play;
  eng::Ref<eng::Text> priceText;
  bool vehLockStatus = false;
  std::string vehName;  // store key of the vehicle last bought or unlocked
  int vehPrice = 0;
  eng::Ref<eng::SceneObject> unlockPanelForVideos;
  eng::Ref<eng::Text> unlockVideoCountText;
  eng::Ref<eng::Text> currency;
  int currentCash = 0;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::SceneObject> watchVideoPanel;
  eng::Ref<UIDrage> uIDrage;
  std::vector<eng::Ref<DragRotateObject>> targetObject;  // parallel to gameVehicle
  eng::Ref<eng::AudioSource> hornSound;
  std::string sceneName;
  eng::Ref<eng::Text> vehicleNameText;  // the shown vehicle's name
  eng::Ref<eng::Text> playText;         // the play button's label: "PLAY", or why it cannot

  // --- upgrades ---
  eng::Ref<eng::Image> speedFill, speedNextFill, breakFill, breakNextFill, gripFill, gripNextFill, handleFill,
      handleNextFill, durabiltyFill, durabiltyNextFill;
  UpgradeSystem* upgradeSystem = nullptr;  // the shared table (UpgradeSystem::Shared when not set)
  eng::Ref<eng::Text> speedUpgradeText, brakeUpgradeText, gripUpgradeText, handlingUpgradeText;
  eng::Ref<eng::Text> speedUpgradePrice, brakeUpgradePrice, gripUpgradePrice, handlingUpgradePrice;
  eng::Ref<eng::Button> speedUpgradeButton, brakeUpgradeButton, gripUpgradeButton, handlingUpgradeButton;

  void NextVehicle();
  void PreVehicle();
  void Vehicle(int index);
  void BuyVehicle();
  void OnVehicleSelect();
  void Back();
  void RewardedToUnlockCars();
  // A reward button's reaction (RewardedAdAdapter): one advert counted 0.75 s later.
  void VehicleUnlockVideoCount();
  void RewardedAdForCoins(std::string placementName);
  // A reward button's reaction (RewardedAdAdapter): `coins` 0.75 s later.
  void RewardedAdForCoins(int coins);
  void RewardCoins(int rewardAmount);
  void StaticAds(std::string param);
  void ClickSound();
  void IncreaseVideoCounter();
  void UpgradeSpec(std::string specName);

  // Whether the play button can start the chosen mode now (a name is chosen
  // and that scene is in the game).
  bool CanPlay() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpgradeVehicleSpecs();
  void UpdateSpecsValues();
  void UpgradePanelStatus(bool state);

 private:
  struct SpecRow {
    VehicleRoster::Spec spec;
    eng::Ref<eng::Image>* fill;
    eng::Ref<eng::Image>* nextFill;
    eng::Ref<eng::Text>* count;
    eng::Ref<eng::Text>* price;
    eng::Ref<eng::Button>* button;
  };
  std::vector<SpecRow> Rows();
  UpgradeSystem& Upgrades();
  VehicleLockingDetail* Detail(int index) const;
  void ShowVehicle(int index, bool on);
  void RefreshCash();
  void RefreshPlay();
  eng::Routine LoadAsync(std::string scene);
  eng::Routine AfterDelay(float seconds, std::function<void()> action);

  bool leaving_ = false;  // a load has started: no second one
};

}  // namespace game
