/*
 * Plays a garage visit by tapping the same buttons a player would, and compares each purchase with
 * the cash balance before and after. The public routines are steps for a caller to run in turn:
 * Open from the menu, Shop once the garage exists, then Leave. They all go through Tap, which
 * leaves its result in ok_ because a routine returns no value. Waits are bounded by the bot's
 * clock, so a button that never appears does not hang the run.
 */
#include "game/autoplay/GarageGoals.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameConstants.h"
#include "game/core/SceneNames.h"
#include "game/garage/Garage.h"
#include "game/garage/UpgradeSystem.h"
#include "game/garage/VehicleLockingDetail.h"
#include "game/modes/ModeCash.h"
#include "game/world/VehicleRoster.h"

namespace game {

// Waits up to `seconds` for the button, then presses it even if the time ran out, so ok_ comes
// from the press itself. The next Tap overwrites ok_: read it straight after the co_await.
eng::Routine GarageGoals::Tap(const char* path, float seconds) {
  const std::string p = path;
  const double until = bot_.clock() + seconds;
  while (!bot_.controls().ShownButton(p) && bot_.clock() < until) co_await eng::NextFrame();
  ok_ = bot_.Press(p);
  // One frame for the game to react; Spend reads the new balance right after this.
  if (ok_) co_await eng::NextFrame();
}

eng::Routine GarageGoals::Pause(float seconds) {
  const double until = bot_.clock() + seconds;
  while (bot_.clock() < until) co_await eng::NextFrame();
}

eng::Routine GarageGoals::Spend(const char* path, int price, const char* what) {
  const int before = ModeCash::Balance();
  co_await Tap(path);
  if (!ok_) co_return;
  const int after = ModeCash::Balance();
  const bool paid = after == before - price;
  const bool refused = after == before && before < price;
  // With 5000 in hand and a price of 2000, only 3000 left is right; with 1500 in hand, only 1500
  // left is. An unchanged balance that could have covered the price is reported too.
  if (!paid && !refused)
    bot_.Broken("cash", std::string(what) + " cost " + std::to_string(before - after) + ", priced " + std::to_string(price) +
                            " with " + std::to_string(before) + " in hand");
  if (paid) bot_.tally().Add(std::string(what) + " bought");
}

eng::Routine GarageGoals::Open() {
  co_await Tap("MainMenu/GarageButton", 5.f);
  if (!ok_) co_return;
  bot_.tally().Add("garage visits");
  const double until = bot_.clock() + 5.0;
  while (!Garage::Instance && bot_.clock() < until) co_await eng::NextFrame();
}

eng::Routine GarageGoals::Shop() {
  Garage* g = Garage::Instance.get();
  if (!g) co_return;
  // A look round: a few steps along the list, or back.
  const int steps = bot_.Between(0, 3);
  for (int i = 0; i < steps; ++i) {
    co_await Tap(bot_.Chance(0.7) ? "GarageCanvas/Next" : "GarageCanvas/Prev", 1.f);
    co_await Pause(0.5f);
    if (!Garage::Instance) co_return;
  }
  // Fetched again because the waits above let frames pass, in which the garage may have been
  // replaced. The index is also read only now, after the browsing.
  g = Garage::Instance.get();
  const int index = Garage::vehicleIndex;
  const VehicleLockingDetail* detail = g->gameVehicle.size() > static_cast<std::size_t>(index)
                                           ? g->gameVehicle[static_cast<std::size_t>(index)]->GetComponent<VehicleLockingDetail>()
                                           : nullptr;
  if (!detail) co_return;
  // A locked car gets one try at buying or one advert, and the visit's shopping ends there;
  // upgrades are for unlocked cars.
  if (!detail->unlock) {
    if (bot_.Chance(0.5)) {
      co_await Spend("GarageCanvas/UnlockPanel/Buy", detail->vehPrice, "garage car");
      if (bot_.controls().Shown("WatchVideoPanel")) co_await Tap("WatchVideoPanel/Card/Close", 2.f);
    } else {
      const bool watch = bot_.Chance(0.7);
      TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
      co_await Tap("GarageCanvas/UnlockPanel/WatchToUnlock");
      co_await Pause(1.5f);
      bot_.tally().Add(watch ? "adverts watched" : "adverts refused");
    }
    co_return;
  }
  // An upgrade row.
  static const char* const kRows[] = {"SpeedRow/SpeedUpgrade", "HandlingRow/HandlingUpgrade", "BrakesRow/BrakesUpgrade",
                                      "GripRow/GripUpgrade"};
  static const VehicleRoster::Spec kSpecs[] = {VehicleRoster::Spec::Speed, VehicleRoster::Spec::Handling,
                                               VehicleRoster::Spec::Breaks, VehicleRoster::Spec::RoadGrip};
  // One row number indexes both tables, so their order must match: row 2 taps BrakesUpgrade and
  // reads the Breaks counter.
  const int row = bot_.Pick(4);
  const int counter = VehicleRoster::StoredCounters(index)[static_cast<int>(kSpecs[row])];
  if (counter >= VehicleRoster::kMaxUpgrades) co_return;
  // A named local, so the pointer from c_str() stays valid while Spend is suspended.
  const std::string path = std::string("SpecsCard/") + kRows[row];
  // The price is worked out from the counter as it stood before the tap.
  co_await Spend(path.c_str(), UpgradeSystem::Price(counter), "upgrade");
  if (bot_.controls().Shown("WatchVideoPanel")) {
    TestAdProvider::rewardedEnding = TestAdProvider::RewardedEnding::Grant;
    co_await Tap(bot_.Chance(0.5) ? "WatchVideoPanel/Card/Watch" : "WatchVideoPanel/Card/Close", 2.f);
    co_await Pause(1.5f);
  }
}

eng::Routine GarageGoals::Leave() {
  Garage* g = Garage::Instance.get();
  if (!g) co_return;
  // Play when the chosen mode is in the game and the shown car is playable; else home.
  if (g->CanPlay() && bot_.controls().ShownButton("GarageCanvas/Play")) {
    co_await Tap("GarageCanvas/Play");
    if (ok_) bot_.tally().Add("modes started from the garage");
  } else {
    co_await Tap("GarageCanvas/Back");
  }
  // Gives the scene up to 5 s to change, and returns either way.
  const double until = bot_.clock() + 5.0;
  while (eng::SceneManager::ActiveSceneName() == SceneNames::kGarage && bot_.clock() < until) co_await eng::NextFrame();
}

}  // namespace game

namespace game {

eng::Routine GarageGoals::ModePageBack() {
  co_await Tap("ModesMenu/ModesBack", 3.f);
  if (!ok_) co_return;
  co_await Pause(2.5f);  // the menu's advert panel, then its first page
}

}  // namespace game
