#include "game/autoplay/RideGoals.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotControls.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/garage/Garage.h"
#include "game/menu/ModeUnlocks.h"
#include "game/parking/ParkingManager.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Driver.h"
#include "game/rides/Manager.h"
#include "game/rides/Player.h"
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
  // The run's temper, once per seed.
  dryRun_ = bot_.Chance(0.3);
  lateRun_ = bot_.Chance(0.4);
  cashSub_ = MoneyManager::Changed.Add([this](int before, int after) { step_.changes.push_back(after - before); });
}

RideGoals::~RideGoals() {
  if (cashSub_) MoneyManager::Changed.Remove(cashSub_);
}

RideGoals::Step RideGoals::Snapshot() const {
  Step s;
  s.ride = Ride();
  s.cash = Stored(PlayerPrefsHandler::money);
  if (s.ride) s.bonus = s.ride->bonusReward, s.task = s.ride->taskNo, s.level = s.ride->levelNo;
  s.selected = GameConstants::SelectedLevel;
  s.rides = Stored(PlayerPrefsHandler::CompletedRides);
  s.firstFive = Stored(PlayerPrefsHandler::FirstFiveRidesCount);
  s.careerLevels = Stored(PlayerPrefsHandler::CM_Levels);
  return s;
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

// The Career Days card and a level of its grid: the next one to play, now
// and then one played before. The level is played in the dealership, whose
// bus stop leads on to the career day.
eng::Routine RideGoals::CareerDays() {
  if (!bot_.controls().ShownButton("CareerDaysCard")) co_await Tap("PlayButton", 5.f);
  co_await eng::RealSeconds(1.f);
  co_await Tap("CareerDaysCard");
  if (!ok) co_return;
  co_await eng::RealSeconds(1.f);
  const int next = std::min(Stored(PlayerPrefsHandler::CM_Levels), RideProgress::kLastCareerLevel);
  const bool replay = next > 0 && bot_.Chance(0.3);
  const int level = replay ? bot_.Between(0, next - 1) : next;
  const std::string cell = "Level" + std::to_string(level);
  co_await Tap(cell.c_str());
  if (!ok) {
    // The level's cell is out of reach (scrolled out of the grid's view, or
    // not open): back to the menu, as a player would, so that the other goals
    // find its buttons again instead of the grid over them.
    bot_.tally().Add("career days: level out of reach");
    co_await Tap("CareerModeLevels/LevelsBack", 2.f);
    ok = false;
    co_return;
  }
  careerDayWanted = true;
  bot_.tally().Add(replay ? "career days replayed" : "career days from the grid");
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
  if (m != visit_) {
    visit_ = m;
    careerDayWanted = false;
    sitOut_ = lateRun_ && m->sceneName == RideScenes::kCareerDay && bot_.Chance(0.5);
    failureDue_.clear();
    step_ = Snapshot();
  }
  if (PanelShown()) {
    co_await AnswerPanels();
  } else if (Visible(m->gameDriver)) {
    co_await WalkToCar();
  } else if (Visible(m->engineStartBtn)) {
    co_await Tap("EngineStartBtn");
  } else if (InHand() && Goal() && sitOut_ && CareerModeTimer::timer) {
    co_await SitOutTheDay();
  } else if (InHand() && Goal() && !dryRun_ && FuelLow() && bot_.clock() >= nextFuelTrip_) {
    nextFuelTrip_ = bot_.clock() + 60.0;
    co_await DriveToFuel();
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
  step_ = Snapshot();
  moves_.navigate = false;  // a fuel trip cut short leaves it on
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
  // At the point: the passenger gets in or out; a career level's drop-off
  // tells its story first (now and then skipped).
  const Step arrived = Snapshot();
  const bool skipStory = bot_.Chance(0.5);
  const double until = bot_.clock() + 60.0;
  while ((m = Ride()) && !PanelShown() && !InHand() && bot_.clock() < until) {
    bot_.Progress();
    if (skipStory && bot_.controls().ShownButton("SkipStoryBtn")) {
      bot_.tally().Add("career stories skipped");
      bot_.Press("SkipStoryBtn");
    }
    co_await eng::NextFrame();
  }
  if (m && (Visible(m->levelCompletePanel) || Visible(m->taskCompletePanel))) co_await Success(arrived);
}

// A drop-off (or a career task) just ended: the fare and bonus paid once,
// the counters moved on by one, a career level's progress by its rule.
eng::Routine RideGoals::Success(Step before) {
  Manager* m = Ride();
  const bool ride = Visible(m->levelCompletePanel);
  const bool career = m->sceneName == RideScenes::kCareerDay;
  bot_.tally().Add(ride ? (career ? "career levels completed" : "rides completed") : "career tasks completed");
  auto number = [](int n) { return std::to_string(n); };
  const int paid = Stored(PlayerPrefsHandler::money) - before.cash;
  if (paid != m->rideReward + m->bonusReward)
    bot_.Broken("payout", "a ride step paid " + number(paid) + ", not the fare " + number(m->rideReward) + " and bonus " +
                              number(m->bonusReward));
  if (m->bonusReward != before.bonus + 25)
    bot_.Broken("payout", "the bonus went from " + number(before.bonus) + " to " + number(m->bonusReward) + " in one step");
  const int rides = Stored(PlayerPrefsHandler::CompletedRides), firstFive = Stored(PlayerPrefsHandler::FirstFiveRidesCount);
  const int careerLevels = Stored(PlayerPrefsHandler::CM_Levels);
  if (!ride) {
    if (m->taskNo != before.task + 1)
      bot_.Broken("counter", "a career task moved taskNo from " + number(before.task) + " to " + number(m->taskNo));
  } else if (!career) {
    if (rides != before.rides + 1)
      bot_.Broken("counter", "a ride moved CompletedRides from " + number(before.rides) + " to " + number(rides));
    if (firstFive != std::min(before.firstFive + 1, 5))
      bot_.Broken("counter", "FirstFiveRidesCount went from " + number(before.firstFive) + " to " + number(firstFive));
  } else {
    // The furthest level moves the career on (and selects the next level);
    // a replayed one leaves it, moving the visit's level and the selection
    // on to the level after; the last level moves nothing.
    const int last = RideProgress::kLastCareerLevel;
    const bool furthest = before.careerLevels == before.level;
    const int wantCareer = furthest && before.level < last ? before.level + 1 : before.careerLevels;
    const int wantLevel = !furthest && before.level < last ? before.level + 1 : before.level;
    const int wantSelected = before.level < last ? before.level + 1 : before.selected;
    if (careerLevels != wantCareer)
      bot_.Broken("counter", "career level " + number(before.level) + " finished with CM_Levels " +
                                 number(before.careerLevels) + " left it at " + number(careerLevels) + ", not " +
                                 number(wantCareer));
    if (m->levelNo != wantLevel || GameConstants::SelectedLevel != wantSelected)
      bot_.Broken("counter", "after career level " + number(before.level) + " the level is " + number(m->levelNo) +
                                 " and the selected one " + number(GameConstants::SelectedLevel));
    if (rides != before.rides || firstFive != before.firstFive)
      bot_.Broken("counter", "a career level moved the ride counters");
    if (!furthest) bot_.tally().Add("replayed career levels completed");
  }
  step_ = Snapshot();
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

// Late on purpose: the car stands with the engine running while the day
// clock runs down; the continue offer is then let lapse.
eng::Routine RideGoals::SitOutTheDay() {
  BotControls::Release();
  bot_.tally().Add("career days sat out");
  step_ = Snapshot();
  const double until = bot_.clock() + 170.0;
  while (Ride() && InHand() && CareerModeTimer::timer && bot_.clock() < until) {
    if (PanelShown()) {
      co_await AnswerPanels();
      continue;
    }
    bot_.Progress();
    co_await eng::NextFrame();
  }
  if (Manager* m = Ride(); m && Visible(m->reviveTimerPanel)) co_await AnswerPanels();
}

bool RideGoals::FuelLow() {
  const Manager* m = Ride();
  const Refueling* fuel = m ? m->refueling.get() : nullptr;
  return fuel && fuel->remainingFuel * 10 <= fuel->fuelAmount * 3;
}

eng::Routine RideGoals::DriveToFuel() {
  const Manager* m = Ride();
  const eng::SceneObject* car = m ? m->Vehicle() : nullptr;
  if (!car) co_return;
  eng::SceneObject* bay = nullptr;
  float nearest = 1e30f;
  for (eng::SceneObject* b : eng::SceneObject::FindGameObjectsWithTag(Player::kFuelTag)) {  // shown ones only
    const float d = glm::distance(b->transform().position(), car->transform().position());
    if (d < nearest) nearest = d, bay = b;
  }
  if (!bay) co_return;
  // The route keeps to the far lane past a bay: come along it, then turn in.
  glm::vec3 kerbward(0.f);
  if (const eng::Transform* block = bay->transform().Find("RouteKeepsClear")) kerbward = block->position() - bay->transform().position();
  kerbward.y = 0.f;
  if (glm::length(kerbward) > 1e-3f) kerbward = glm::normalize(kerbward);
  const glm::vec3 at = bay->transform().position(), approach = at - kerbward * 5.f;
  bot_.tally().Add("fuel trips");
  bool turnIn = false;
  const BotMoves::Where where = [&turnIn, at, approach]() -> std::optional<glm::vec3> {
    if (const Manager* r = Ride(); r && r->Vehicle() && glm::distance(r->Vehicle()->transform().position(), approach) < 12.f)
      turnIn = true;
    return turnIn ? at : approach;
  };
  const BotMoves::Done there = [] { return !Ride() || !InHand() || PanelShown(); };
  moves_.navigate = true;
  co_await moves_.DriveTo(where, there, false, 120.f);
  moves_.navigate = false;
  BotControls::Release();
}

// The failure panel: the reason is the one the bot brought about, and
// nothing was paid or counted since the leg began.
void RideGoals::CheckFailure(const Manager& m) {
  if (m.failReason != "OutOfFuel" && m.failReason != "OutOfTime") {
    bot_.Broken("failure", "a ride failed for the reason \"" + m.failReason + "\"");
    return;
  }
  if (!failureDue_.empty() && m.failReason != failureDue_)
    bot_.Broken("failure", "a ride failed by " + failureDue_ + " names the reason " + m.failReason);
  bot_.tally().Add("rides failed " + m.failReason);
  std::string shown = m.failReasonText ? m.failReasonText->text : "";
  std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const char* says = m.failReason == "OutOfFuel" ? "fuel" : "day";
  if (!Visible(m.failedPanel) || shown.find(says) == std::string::npos)
    bot_.Broken("failure", "the failure panel for " + m.failReason + " reads \"" + shown + "\"");
  if (step_.ride != &m) return;
  for (int change : step_.changes)
    if (change > 0 && change != Manager::kRewardedCash)
      bot_.Broken("payout", "a failed ride paid " + std::to_string(change));
  if (m.bonusReward != step_.bonus) bot_.Broken("payout", "a failed ride moved the bonus on");
  if (Stored(PlayerPrefsHandler::CompletedRides) != step_.rides ||
      Stored(PlayerPrefsHandler::FirstFiveRidesCount) != step_.firstFive ||
      Stored(PlayerPrefsHandler::CM_Levels) != step_.careerLevels || m.levelNo != step_.level || m.taskNo != step_.task)
    bot_.Broken("counter", "a failed ride moved a counter");
  step_.ride = nullptr;  // checked once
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
    const double r = dryRun_ ? 1.0 : bot_.Uniform();
    if (r < 0.5 && cashForFill) {
      co_await Tap("FuelRevivePanel/PayBtn");
    } else if (r < 0.85 && advert(0.8)) {
      co_await Tap("FuelRevivePanel/WatchBtn");
    } else {
      failureDue_ = "OutOfFuel";
      co_await Tap("FuelRevivePanel/GiveUpBtn");
    }
  } else if (Visible(m->fuelRefillPanel)) {
    bot_.tally().Add("fuel bays");
    const double r = dryRun_ ? 1.0 : bot_.Uniform();
    if (r < 0.4 && cashForFill) co_await Tap("FuelRefillPanel/PayBtn");
    else if (r < 0.7 && advert(0.8)) co_await Tap("FuelRefillPanel/WatchBtn");
    else co_await Tap("FuelRefillPanel/CancelBtn");
  } else if (Visible(m->reviveTimerPanel)) {
    bot_.tally().Add("days run out");
    if (!sitOut_ && advert(0.6)) {
      co_await Tap("ReviveTimerPanel/ContinueBtn");
    } else {
      failureDue_ = "OutOfTime";
      co_await eng::RealSeconds(7.f);  // the continue offer runs out and the level fails
    }
  } else if (offer && Visible(offer->rewardedScenarioPanel)) {
    co_await Tap(advert(0.5) ? "RewardedScenarioPanel/WatchBtn" : "RewardedScenarioPanel/CloseBtn");
  } else if (Visible(m->taskCompletePanel)) {
    co_await Tap("TaskCompletePanel/NextTaskBtn", 6.f);
  } else if (Visible(m->levelCompletePanel)) {
    co_await Tap(bot_.Chance(0.75) ? "LevelCompletePanel/NextRideBtn" : "LevelCompletePanel/HomeBtn", 6.f);
  } else if (Visible(m->failedPanel)) {
    CheckFailure(*m);
    failureDue_.clear();
    const double r = bot_.Uniform();
    if (r < 0.15 && advert(0.8)) co_await Tap("FailedPanel/SkipBtn");
    else co_await Tap(r < 0.75 ? "FailedPanel/RestartBtn" : "FailedPanel/HomeBtn");
  }
  co_await eng::RealSeconds(0.5f);
}

}  // namespace game
