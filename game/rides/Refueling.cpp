/*
 * Burns fuel while the vehicle is driven and keeps the gauge in step with it. ConsumeFuel is the
 * ticking routine; it runs as long as the static ConsumingFuel flag holds, which other classes
 * clear to stop it, while consuming_ remembers the routine so that a restart can replace it.
 * Changes to the remaining units go through Show, which updates image, percentage and text
 * together. An empty tank ends the routine and opens the revive panel, from which the ride goes on
 * through Refuel or ends through GameFailed.
 */
#include "game/rides/Refueling.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/SpawnManagerData.h"
#include "game/rides/FuelGauge.h"
#include "game/rides/Manager.h"

namespace game {

ENG_REFLECTION(Refueling) {
  using R = Refueling;
  t.Field("fuelImage", &R::fuelImage)
      .Field("fuelRemaing", &R::fuelRemaing)
      .Field("outOfFuelText", &R::outOfFuelText)
      .Field("fuelRevivePanel", &R::fuelRevivePanel)
      .Static("ConsumingFuel", &R::ConsumingFuel)
      .Field("fuelAmount", &R::fuelAmount)
      .Field("remainingFuel", &R::remainingFuel)
      .Field("fuelValue", &R::fuelValue)
      .Field("consumeFuelPerUnit", &R::consumeFuelPerUnit)
      .Property("RemainingFuelAmount", [](R& r) { return eng::Value(r.remainingFuel); })
      .Op("SetRemainingFuelAmount", &R::SetRemainingFuelAmount)
      .Op("ResumeConsumeFuel", &R::ResumeConsumeFuel)
      .Op("PauseConsumeFuel", &R::PauseConsumeFuel)
      .Op("Refuel", &R::Refuel)
      .Op("RefuelOnRewarded", &R::RefuelOnRewarded)
      .Op("RefillingOnRewardedAd", &R::RefillingOnRewardedAd)
      .Op("RewardedForRefuel", &R::RewardedForRefuel)
      .Op("GameFailed", &R::GameFailed);
}

// The stored units are read here so that Start can already draw them; Start sets the capacity
// first because the fill is worked out from it.
void Refueling::Awake() {
  if (!Data) Data = &SpawnManagerData::Shared();
  remainingFuel = Data->fuelAmount;
  ConsumingFuel = false;  // a new scene starts with the engine off
}

void Refueling::Start() {
  fuelAmount = FuelGauge::kCapacity;
  Show(FuelGauge::Fill(remainingFuel, fuelAmount));
}

void Refueling::SetRemainingFuelAmount(int units) {
  remainingFuel = units;
  Show(FuelGauge::Fill(remainingFuel, fuelAmount));
}

// Takes a fraction, not a percentage: a fill of 0.3 stores a fuelValue of 30.
void Refueling::Show(float fill) {
  if (fuelImage) fuelImage->fillAmount = fill;
  fuelValue = fill * 100.f;
  if (fuelRemaing) fuelRemaing->text = FuelGauge::Text(fill);
}

// A routine still running is stopped before the new one starts; two loops sharing the flag would
// burn fuel twice as fast.
void Refueling::ResumeConsumeFuel() {
  ConsumingFuel = true;
  if (consuming_) StopRoutine(consuming_);
  consuming_ = StartRoutine(ConsumeFuel());
}

eng::Routine Refueling::ConsumeFuel() {
  co_await eng::NextFrame();
  // The wait precedes the subtraction, so the first unit goes a full tick after resuming. At one
  // unit every 4 s, a full 150 units last 600 s.
  while (ConsumingFuel) {
    co_await eng::Seconds(FuelGauge::kTickSeconds);
    remainingFuel -= consumeFuelPerUnit;
    const float fill = FuelGauge::Fill(remainingFuel, fuelAmount);
    Show(fill);
    if (FuelGauge::Empty(fill)) {
      ConsumingFuel = false;
      if (fuelRevivePanel) fuelRevivePanel->SetActive(true);
      if (Manager* m = Manager::Instance.get()) m->OutOfFuel();
      co_return;
    }
    if (outOfFuelText) outOfFuelText->SetActive(FuelGauge::Low(fill));
  }
}

void Refueling::PauseConsumeFuel() {
  StopAllRoutines();
  consuming_ = {};
  ConsumingFuel = false;
}

// Restores the clock because running empty froze it. The flag must be true by the time the new
// routine tests it, or that routine would end without taking a unit.
void Refueling::Refuel() {
  StopAllRoutines();
  consuming_ = {};
  eng::Application::ReleaseUnusedAssets();
  eng::Time::timeScale = 1.f;
  remainingFuel = fuelAmount;
  Show(1.f);
  if (outOfFuelText) outOfFuelText->SetActive(false);
  ConsumingFuel = true;
  if (fuelRevivePanel) fuelRevivePanel->SetActive(false);
  if (Manager* m = Manager::Instance.get()) m->TurnDrivingControlsOn();
  consuming_ = StartRoutine(ConsumeFuel());
}

void Refueling::RefuelOnRewarded() {
  Invoke([this] { Refuel(); }, 0.75f);
}

void Refueling::RefillingOnRewardedAd() {
  Invoke([this] {
    Refuel();
    if (Manager* m = Manager::Instance.get()) m->FuelRefill();
  }, 0.75f);
}

void Refueling::RewardedForRefuel(std::string placement) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The advert may finish after this component is gone, so the callback holds a Ref and tests it
  // instead of capturing the bare pointer.
  eng::Ref<Refueling> self(this);
  ads->ShowRewarded([self] { if (self) self->Refuel(); }, placement);
}

void Refueling::GameFailed() {
  if (fuelRevivePanel) fuelRevivePanel->SetActive(false);
  if (Manager* m = Manager::Instance.get()) m->LevelFailedOutOfFuel();
}

}  // namespace game
