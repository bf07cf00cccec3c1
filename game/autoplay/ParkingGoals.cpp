/*
 * Plays one parking level: drives the car to the spot, waits for the payment, checks the sums
 * against the store and answers the panel that follows. Park leads; it hands the driving to
 * BotMoves, a parked car to Complete, and the panels to AnswerPanels, which BotMoves can also call
 * on the way. The lot can vanish in any wait, so the manager is fetched again through Lot() and
 * tested for null after waits. Tap leaves its result in the public `ok`.
 */
#include "game/autoplay/ParkingGoals.h"

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/store/PersistentStore.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/parking/ParkingFill.h"
#include "game/parking/ParkingManager.h"
#include "game/parking/VehicleController.h"

namespace game {
namespace {

ParkingManager* Lot() { return ParkingManager::Instance.get(); }

bool Visible(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

int Stored(const std::string& key) { return eng::PersistentStore::Instance().GetInt(key, 0); }

// The spot's "FinishPoint" volume while it waits for the car.
std::optional<glm::vec3> Finish() {
  ParkingManager* m = Lot();
  if (!m || !m->FinalParkingObject) return std::nullopt;
  eng::Transform* finish = m->FinalParkingObject->Find(VehicleController::kFinishTag);
  // Without a tagged child the target is the parking object itself; with one, the centre of its
  // first trigger collider is preferred to its plain position.
  if (!finish) return m->FinalParkingObject->position();
  for (eng::Collider* c : finish->gameObject().GetComponents<eng::Collider>())
    if (c->isTrigger) return c->bounds().center;
  return finish->position();
}

}  // namespace

// The second lambda keeps `this`, so the object must stay where it is for as long as moves_ may
// call it.
ParkingGoals::ParkingGoals(AutoplayBot& bot)
    : bot_(bot), moves_(bot, {[] { return PanelShown(); }, [this] { return AnswerPanels(); }}) {
  // Inside the yard a knock above 20 km/h fails the level: well under it,
  // and creeping over the last metres into the bay.
  moves_.pace = {.cruiseKmh = 12.f, .nearKmh = 6.f, .nearMetres = 9.f, .turnKmh = 6.f};
}

bool ParkingGoals::InLot() {
  ParkingManager* m = Lot();
  // Requires the driving controls to be visible as well, so a lot that is still being set up or
  // has a result does not count.
  return m && !m->parked() && !m->failed() && Visible(m->drivingControls);
}

bool ParkingGoals::PanelShown() {
  ParkingManager* m = Lot();
  return m && (Visible(m->LevelCompletePanel) || Visible(m->LevelFailedPanel) || Visible(m->LevelPausePanel));
}

eng::Routine ParkingGoals::Tap(const char* path, float seconds) {
  const std::string p = path;
  const double until = bot_.clock() + seconds;
  while (!bot_.controls().ShownButton(p) && bot_.clock() < until) co_await eng::NextFrame();
  ok = bot_.Press(p);
  if (ok) co_await eng::NextFrame();
}

eng::Routine ParkingGoals::Park() {
  // Both values are read before the drive, as Complete measures the payment and the counter
  // against them.
  const int cash = Stored(PlayerPrefsHandler::money);
  const int parked = Stored(ParkingManager::kCounterKey);
  co_await eng::RealSeconds(1.f);  // the fade from black
  const BotMoves::Where spot = [] { return Finish(); };
  // A vanished lot counts as done too, otherwise the drive would run on toward nothing until its
  // 100 s are up; the checks after it sort out which case it was.
  const BotMoves::Done inSpot = [] {
    ParkingManager* m = Lot();
    return !m || m->parked() || m->failed();
  };
  co_await moves_.DriveTo(spot, inSpot, true, 100.f);
  ParkingManager* m = Lot();
  if (!m) co_return;
  if (m->parked()) {
    bot_.tally().Add("parkings");
    co_await Complete(cash, parked);
  } else if (!m->failed()) {
    // Never got there: the pause panel's restart draws a fresh lot.
    bot_.tally().Add("parkings abandoned");
    co_await Tap("PauseBtn");
    co_await Tap(bot_.Chance(0.3) ? "ChangeCar" : "PauseRestart");
    co_return;
  }
  // Reached after a parked or a failed level; an abandoned one has already left through the pause
  // panel.
  co_await AnswerPanels();
}

// The bar fills, the panel pays once; the bot holds the game to its sums.
eng::Routine ParkingGoals::Complete(int cashBefore, int parkedBefore) {
  ParkingManager* m = Lot();
  // The bar gains one step a frame, so at a low frame rate it takes longer:
  // allow its frames on top of 6 s of clock.
  const int fillFrames = ParkingFill::StepsToFull(0.f) + 2;
  // Two waits in a row, each ending as soon as the payment is made: first the frames the bar needs
  // plus 2, then up to 6 s of clock. A slow frame rate therefore cannot use up the allowance.
  for (int frame = 0; (m = Lot()) && !m->paid() && frame < fillFrames; ++frame) co_await eng::NextFrame();
  const double until = bot_.clock() + 6.0;
  while ((m = Lot()) && !m->paid() && bot_.clock() < until) co_await eng::NextFrame();
  if (!m) co_return;
  if (!m->paid()) {
    bot_.Broken("payout", "the car stood in the spot for the bar to fill and 6 s more, and the parking was not paid");
    co_return;
  }
  // The difference covers the whole level, so money from any other source during the drive would
  // show up here as a wrong payout.
  const int paid = Stored(PlayerPrefsHandler::money) - cashBefore;
  const int expected = ParkingReward::kRideReward + ParkingReward::kBonusReward + ParkingReward::kBonusRaise;
  if (paid != expected)
    bot_.Broken("payout", "a parking paid " + std::to_string(paid) + ", not " + std::to_string(expected));
  if (Stored(ParkingManager::kCounterKey) != parkedBefore + 1)
    bot_.Broken("counter", "a parking moved " + ParkingManager::kCounterKey + " from " + std::to_string(parkedBefore) +
                               " to " + std::to_string(Stored(ParkingManager::kCounterKey)));
  co_await eng::RealSeconds(1.f);
  if (bot_.Chance(0.4)) {
    const bool watch = bot_.Chance(0.7);
    TestAdProvider::rewardedEnding =
        watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
    bot_.tally().Add(watch ? "adverts watched" : "adverts refused");
    const int before = Stored(PlayerPrefsHandler::money);
    co_await Tap("DoubleRewardBtn");
    co_await eng::RealSeconds(1.f);
    // Tapped again: a spent button pays nothing more.
    bot_.Press("DoubleRewardBtn");
    co_await eng::RealSeconds(1.f);
    const int extra = Stored(PlayerPrefsHandler::money) - before;
    // Zero is allowed because the advert may be refused or the button absent. Two payments would
    // come to four times the ride reward and be reported. Once the lot is gone, nothing is judged.
    if (Lot() && extra != 0 && extra != 2 * ParkingReward::kRideReward)
      bot_.Broken("payout", "the double reward paid " + std::to_string(extra));
  }
}

// Afterwards `ok` is the tap's result if a panel was up, true if the lot showed none, and false if
// there is no lot.
eng::Routine ParkingGoals::AnswerPanels() {
  ParkingManager* m = Lot();
  ok = m != nullptr;
  if (!m) co_return;
  if (Visible(m->LevelCompletePanel)) {
    // One draw is cut at 0.6 and 0.85: 0.5 goes on to the next level, 0.7 restarts and 0.9 goes
    // home.
    const double r = bot_.Uniform();
    co_await Tap(r < 0.6 ? "CompleteNext" : r < 0.85 ? "CompleteRestart" : "CompleteHome");
  } else if (Visible(m->LevelFailedPanel)) {
    bot_.tally().Add("parkings failed");
    co_await Tap(bot_.Chance(0.75) ? "FailedRestart" : "FailedHome");
  } else if (Visible(m->LevelPausePanel)) {
    co_await Tap("Resume");
  }
  co_await eng::RealSeconds(0.5f);
}

}  // namespace game
