#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class SpawnManagerData;

// The fuel gauge of the driving interface. While consumption runs, one unit
// goes every 4 s of game time (a frozen clock stops it); at 30 % or less the
// low-fuel warning shows; at 0 the out-of-fuel panel comes up and the ride
// controller freezes the world. Exactly one consumption routine runs at a
// time, however often consumption is resumed.
class Refueling : public eng::Component {
 public:
  eng::Ref<eng::Image> fuelImage;          // fill = remaining / capacity
  eng::Ref<eng::Text> fuelRemaing;         // percent left, "{0:0}"
  eng::Ref<eng::SceneObject> outOfFuelText;  // the low-fuel warning
  eng::Ref<eng::SceneObject> fuelRevivePanel;
  SpawnManagerData* Data = nullptr;        // the shared ride record (SpawnManagerData::Shared() when unset)
  static inline bool ConsumingFuel = false;
  int fuelAmount = 150;    // capacity, units
  int remainingFuel = 150; // units left
  float fuelValue = 100.f; // the percentage last shown
  int consumeFuelPerUnit = 1;

  int RemainingFuelAmount() const { return remainingFuel; }
  void SetRemainingFuelAmount(int units);

  void ResumeConsumeFuel();
  void PauseConsumeFuel();
  void Refuel();
  void RefuelOnRewarded();
  void RefillingOnRewardedAd();
  void RewardedForRefuel(std::string placement);
  void GameFailed();

  void Awake() override;
  void Start() override;

 private:
  eng::Routine ConsumeFuel();
  void Show(float fill);
  eng::RoutineHandle consuming_{};
};

}  // namespace game
