#include "game/autoplay/RideGoals.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/CarController.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotControls.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/garage/Garage.h"
#include "game/menu/ModeUnlocks.h"
#include "game/parking/ParkingManager.h"
#include "game/rides/Driver.h"
#include "game/rides/Manager.h"
#include "game/rides/Refueling.h"
#include "game/rides/RewardedAdScenario.h"
#include "game/rides/RideProgress.h"
#include "game/rides/RideScenes.h"
#include "game/world/GpsHandler.h"

namespace game {
namespace {

Manager* Ride() { return Manager::Instance.get(); }

bool Visible(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

int Stored(const std::string& key) { return eng::PersistentStore::Instance().GetInt(key, 0); }

bool IsRideScene(const std::string& scene) {
  return scene == RideScenes::kFree || scene == RideScenes::kDay || scene == RideScenes::kNight ||
         scene == RideScenes::kCareerDay;
}

// The passenger point the route line leads to, while it waits.
std::optional<glm::vec3> Goal() {
  const Manager* m = Ride();
  const GpsHandler* gps = m ? m->gpsHandler.get() : nullptr;
  if (!gps || !gps->gameObject().activeInHierarchy() || !gps->Target || !gps->Target->gameObject().activeInHierarchy())
    return std::nullopt;
  return gps->Target->position();
}

bool InHand() {
  const Manager* m = Ride();
  return m && m->vehicleController && m->vehicleController->canControl && m->vehicleController->engineRunning;
}

}  // namespace

RideGoals::RideGoals(AutoplayBot& bot)
    : bot_(bot), moves_(bot, {[] { return PanelShown(); }, [this] { return AnswerPanels(); }}) {
  moves_.pace = {.cruiseKmh = 30.f, .nearKmh = 12.f, .nearMetres = 25.f, .turnKmh = 10.f};
}

bool RideGoals::InRide() { return Ride() && IsRideScene(eng::SceneManager::ActiveSceneName()); }

bool RideGoals::PanelShown() {
  const Manager* m = Ride();
  if (!m) return false;
  const Refueling* fuel = m->refueling.get();
  const RewardedAdScenario* offer = RewardedAdScenario::Instance.get();
  return Visible(m->levelCompletePanel) || Visible(m->taskCompletePanel) || Visible(m->failedPanel) ||
         Visible(m->fuelRefillPanel) || Visible(m->reviveTimerPanel) || Visible(m->pausePanel) ||
         Visible(m->watchVideoPanel) || (fuel && Visible(fuel->fuelRevivePanel)) ||
         (offer && Visible(offer->rewardedScenarioPanel));
}

bool RideGoals::CanEnter() {
  const ModeUnlocks open = ModeUnlocks::For(Stored(PlayerPrefsHandler::CM_Levels), Stored(ParkingManager::kCounterKey),
                                            Stored(PlayerPrefsHandler::CompletedRides));
  return open.openWorldOpen || open.freeModeOpen;
}

eng::Routine RideGoals::Tap(const char* path, float seconds) {
  const std::string p = path;
  const double until = bot_.clock() + seconds;
  while (!bot_.controls().ShownButton(p) && bot_.clock() < until) co_await eng::NextFrame();
  ok = bot_.Press(p);
  if (ok) co_await eng::NextFrame();
}

// The modes page, an open ride card (the day or night town of the open
// world, or the free ride), then the garage's Play.
eng::Routine RideGoals::Enter() {
  const ModeUnlocks open = ModeUnlocks::For(Stored(PlayerPrefsHandler::CM_Levels), Stored(ParkingManager::kCounterKey),
                                            Stored(PlayerPrefsHandler::CompletedRides));
  if (!bot_.controls().ShownButton("OpenWorldCard")) co_await Tap("PlayButton", 5.f);
  co_await eng::RealSeconds(1.f);
  if (open.freeModeOpen && (!open.openWorldOpen || bot_.Chance(0.5))) {
    co_await Tap("FreeModeCard");
  } else {
    co_await Tap("OpenWorldCard");
    if (!ok) co_return;
    co_await eng::RealSeconds(1.f);
    const bool night = bot_.controls().ShownButton("NightCard") && !bot_.controls().Shown("NightModeUnlockPanel");
    co_await Tap(night && bot_.Chance(0.4) ? "NightCard" : "DayCard");
  }
  if (!ok) co_return;
  bot_.tally().Add("rides from the menu");
}

bool RideGoals::ChosenFromGarage() { return Garage::Instance && IsRideScene(GameConstants::SelectedMode); }

eng::Routine RideGoals::FromGarage() {
  for (int i = 0; i < 6 && Garage::Instance && !Garage::Instance->CanPlay(); ++i) {
    co_await Tap("GarageCanvas/Prev", 2.f);
    co_await eng::RealSeconds(0.5f);
  }
  if (!Garage::Instance || !Garage::Instance->CanPlay()) co_return;
  co_await Tap("GarageCanvas/Play", 5.f);
  for (int i = 0; i < 300 && ok && !IsRideScene(eng::SceneManager::ActiveSceneName()); ++i)
    co_await eng::RealSeconds(0.1f);
}

eng::Routine RideGoals::Play() {
  Manager* m = Ride();
  ok = m != nullptr;
  if (!m) co_return;
  if (PanelShown()) {
    co_await AnswerPanels();
  } else if (Visible(m->gameDriver)) {
    co_await WalkToCar();
  } else if (Visible(m->engineStartBtn)) {
    co_await Tap("EngineStartBtn");
  } else if (InHand() && Goal()) {
    if (bot_.Chance(0.05)) {
      bot_.tally().Add("ride pauses");
      co_await Tap("PauseBtn");
      co_await eng::RealSeconds(1.f);
      co_await AnswerPanels();
    }
    co_await Drive();
  } else {
    co_await TakeOffer();
    if (!offerTaken_) co_await eng::RealSeconds(0.5f);  // a cut scene, a fade, the bar before the next ride
  }
}

// The free ride's offers board: the hint's button, else one of the cards on show.
eng::Routine RideGoals::TakeOffer() {
  std::vector<std::string> shown;
  if (bot_.controls().ShownButton("AcceptHintBtn")) shown.push_back("AcceptHintBtn");
  for (int i = 0; i < 12 && shown.empty(); ++i)
    if (bot_.controls().ShownButton("AcceptRide" + std::to_string(i))) shown.push_back("AcceptRide" + std::to_string(i));
  offerTaken_ = !shown.empty() && bot_.Press(shown[static_cast<std::size_t>(bot_.Pick(static_cast<int>(shown.size())))]);
  if (offerTaken_) {
    bot_.tally().Add("ride offers taken");
    co_await eng::RealSeconds(0.5f);
  }
}

// The intro: the driver on the pavement walks to the ring by the car's door.
eng::Routine RideGoals::WalkToCar() {
  Manager* m = Ride();
  eng::Ref<eng::SceneObject> driver = m->gameDriver, camera = m->driverCamera;
  const Driver* d = driver ? driver->GetComponent<Driver>() : nullptr;
  eng::Ref<eng::SceneObject> ring = d ? d->sittingPointParticle : eng::Ref<eng::SceneObject>{};
  const double until = bot_.clock() + 40.0;
  while (driver && driver->activeInHierarchy() && ring && camera && bot_.clock() < until) {
    if (PanelShown()) {
      BotControls::Release();
      co_await AnswerPanels();
      continue;
    }
    BotControls::Walk(driver->transform().position(), ring->transform().position(), &camera->transform());
    bot_.Progress();
    co_await eng::NextFrame();
  }
  BotControls::Release();
  ok = !driver || !driver->activeInHierarchy();
  bot_.tally().Add(ok ? "intro walks" : "intro walks given up");
}

// To the point the route line leads to; there the car is stopped, the
// passenger gets in or out, and the ride's panel may follow.
eng::Routine RideGoals::Drive() {
  const BotMoves::Where goal = [] { return Goal(); };
  const BotMoves::Done stopped = [] { return !Ride() || !InHand() || PanelShown() || !Goal(); };
  co_await moves_.DriveTo(goal, stopped, true, 150.f);
  BotControls::Release();
  Manager* m = Ride();
  if (!m) co_return;
  if (!moves_.ok) {
    // Never got there: the pause panel's restart, as a player would.
    bot_.tally().Add("ride drives abandoned");
    co_await Tap("PauseBtn");
    co_await Tap(bot_.Chance(0.5) ? "PausePanel/RestartBtn" : "PausePanel/HomeBtn");
    co_return;
  }
  if (PanelShown() || InHand()) co_return;  // a fuel bay or an offer came up on the way
  const int cash = Stored(PlayerPrefsHandler::money);
  const int rides = Stored(PlayerPrefsHandler::CompletedRides);
  const int firstFive = Stored(PlayerPrefsHandler::FirstFiveRidesCount);
  const double until = bot_.clock() + 30.0;
  while ((m = Ride()) && !PanelShown() && !InHand() && bot_.clock() < until) {
    bot_.Progress();
    co_await eng::NextFrame();
  }
  if (m && (Visible(m->levelCompletePanel) || Visible(m->taskCompletePanel))) co_await Success(cash, rides, firstFive);
}

// A drop-off (or a career task) just ended: the fare and bonus paid once,
// the counters moved on by one.
eng::Routine RideGoals::Success(int cashBefore, int ridesBefore, int firstFiveBefore) {
  Manager* m = Ride();
  const bool ride = Visible(m->levelCompletePanel);
  bot_.tally().Add(ride ? "rides completed" : "career tasks completed");
  const int paid = Stored(PlayerPrefsHandler::money) - cashBefore;
  if (paid != m->rideReward + m->bonusReward)
    bot_.Broken("payout", "a ride step paid " + std::to_string(paid) + ", not the fare " + std::to_string(m->rideReward) +
                              " and bonus " + std::to_string(m->bonusReward));
  if (ride && m->sceneName != RideScenes::kCareerDay) {
    if (Stored(PlayerPrefsHandler::CompletedRides) != ridesBefore + 1)
      bot_.Broken("counter", "a ride moved CompletedRides from " + std::to_string(ridesBefore) + " to " +
                                 std::to_string(Stored(PlayerPrefsHandler::CompletedRides)));
    if (Stored(PlayerPrefsHandler::FirstFiveRidesCount) != RideProgress::FirstFiveAfterRide(firstFiveBefore))
      bot_.Broken("counter", "FirstFiveRidesCount went from " + std::to_string(firstFiveBefore) + " to " +
                                 std::to_string(Stored(PlayerPrefsHandler::FirstFiveRidesCount)));
  }
  co_await eng::RealSeconds(1.f);
  if (bot_.Chance(0.4)) co_await Double();
}

// The doubled fare: twice the fare, once, or nothing when the advert is closed.
eng::Routine RideGoals::Double() {
  Manager* m = Ride();
  if (!m) co_return;
  const bool watch = bot_.Chance(0.7);
  TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
  bot_.tally().Add(watch ? "adverts watched" : "adverts refused");
  const int before = Stored(PlayerPrefsHandler::money), fare = m->rideReward;
  co_await Tap(Visible(m->levelCompletePanel) ? "LevelCompletePanel/DoubleRewardBtn" : "TaskCompletePanel/DoubleRewardBtn");
  co_await eng::RealSeconds(1.f);
  bot_.Press(Visible(m->levelCompletePanel) ? "LevelCompletePanel/DoubleRewardBtn" : "TaskCompletePanel/DoubleRewardBtn");
  co_await eng::RealSeconds(1.f);
  const int extra = Stored(PlayerPrefsHandler::money) - before;
  if (Ride() && extra != 0 && extra != 2 * fare) bot_.Broken("payout", "the doubled fare paid " + std::to_string(extra));
}

eng::Routine RideGoals::AnswerPanels() {
  Manager* m = Ride();
  ok = m != nullptr;
  if (!m) co_return;
  const bool cashForFill = Stored(PlayerPrefsHandler::money) >= Manager::kRefuelPrice;
  auto advert = [this](double p) {
    const bool watch = bot_.Chance(p);
    TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
    return watch;
  };
  const Refueling* fuel = m->refueling.get();
  const RewardedAdScenario* offer = RewardedAdScenario::Instance.get();
  if (Visible(m->pausePanel)) {
    co_await Tap("PausePanel/ResumeBtn");
  } else if (Visible(m->watchVideoPanel)) {
    advert(0.7);
    co_await Tap(bot_.Chance(0.7) ? "WatchVideoPanel/WatchBtn" : "WatchVideoPanel/CloseBtn");
  } else if (fuel && Visible(fuel->fuelRevivePanel)) {
    bot_.tally().Add("out of fuel");
    const double r = bot_.Uniform();
    if (r < 0.5 && cashForFill) co_await Tap("FuelRevivePanel/PayBtn");
    else if (r < 0.85 && advert(0.8)) co_await Tap("FuelRevivePanel/WatchBtn");
    else co_await Tap("FuelRevivePanel/GiveUpBtn");
  } else if (Visible(m->fuelRefillPanel)) {
    bot_.tally().Add("fuel bays");
    const double r = bot_.Uniform();
    if (r < 0.4 && cashForFill) co_await Tap("FuelRefillPanel/PayBtn");
    else if (r < 0.7 && advert(0.8)) co_await Tap("FuelRefillPanel/WatchBtn");
    else co_await Tap("FuelRefillPanel/CancelBtn");
  } else if (Visible(m->reviveTimerPanel)) {
    bot_.tally().Add("days run out");
    if (advert(0.6)) co_await Tap("ReviveTimerPanel/ContinueBtn");
    else co_await eng::RealSeconds(7.f);  // the continue offer runs out and the level fails
  } else if (offer && Visible(offer->rewardedScenarioPanel)) {
    co_await Tap(advert(0.5) ? "RewardedScenarioPanel/WatchBtn" : "RewardedScenarioPanel/CloseBtn");
  } else if (Visible(m->taskCompletePanel)) {
    co_await Tap("TaskCompletePanel/NextTaskBtn", 6.f);
  } else if (Visible(m->levelCompletePanel)) {
    co_await Tap(bot_.Chance(0.75) ? "LevelCompletePanel/NextRideBtn" : "LevelCompletePanel/HomeBtn", 6.f);
  } else if (Visible(m->failedPanel)) {
    bot_.tally().Add("rides failed");
    const double r = bot_.Uniform();
    if (r < 0.15 && advert(0.8)) co_await Tap("FailedPanel/SkipBtn");
    else co_await Tap(r < 0.75 ? "FailedPanel/RestartBtn" : "FailedPanel/HomeBtn");
  }
  co_await eng::RealSeconds(0.5f);
}

}  // namespace game
