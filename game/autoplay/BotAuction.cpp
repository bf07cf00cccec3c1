/*
 * Plays a visit to the auction hall by pressing its buttons, and separately checks frame by frame
 * that the hall's payments add up. Play is a coroutine that polls about ten times a second,
 * pressing whichever button the current stage shows, until the auction completes or the hall is
 * gone. Check keeps the previous frame's stage, car, payout and stock and compares them with the
 * current ones. The two share no state: both read AuctionManager::Instance, so the checks do not
 * depend on what Play pressed.
 */
#include "game/autoplay/BotAuction.h"

#include "engine/core/SceneManager.h"
#include "game/ads/TestAdProvider.h"
#include "engine/core/SceneObject.h"
#include "game/auction/AuctionManager.h"
#include "game/auction/Cars.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SceneNames.h"
#include "game/world/CarsInHand.h"

namespace game {
namespace {

using Stage = CarSale::Stage;

int StoredCarsInHand() {
  return static_cast<int>(CarsInHand::Decode(PlayerPrefs::GetString(CarsInHand::kKey)).size());
}

// Out-of-range index, empty car slot or missing Cars component all count as not the player's own.
bool PlayersOwnOnSale(const AuctionManager& m) {
  if (m.currentCarIndex < 0 || m.currentCarIndex >= static_cast<int>(m.cars.size())) return false;
  const auto& car = m.cars[static_cast<std::size_t>(m.currentCarIndex)];
  const Cars* sale = car ? car->GetComponent<Cars>() : nullptr;
  return sale && sale->playersOwn;
}

// Compares `m` with the live instance without dereferencing it, so a pointer kept across a wait
// can be tested after its hall is gone. Callers test this before calling methods on `m`.
bool InHall(const AuctionManager* m) {
  return m && AuctionManager::Instance.get() == m && eng::SceneManager::ActiveSceneName() == SceneNames::kAuction;
}

}  // namespace

eng::Routine BotAuction::Play(AutoplayBot& bot) {
  const AuctionManager* m = AuctionManager::Instance.get();
  if (!m) co_return;
  BotControls& c = bot.controls();
  const char* raises[] = {"TenPercentBtn", "TwentyPercentBtn", "ThirtyPercentBtn"};
  const bool skipOpening = bot.Chance(0.4);
  double stopAt = -1.0;  // clock time at which this car's bidding is stopped (below 0: let it run)
  int stage = -1;
  while (InHall(m) && !m->completed()) {
    if (static_cast<int>(m->saleStage()) != stage) {
      stage = static_cast<int>(m->saleStage());
      bot.Progress();
    }
    // The branches form one else-if chain, so a pass handles at most one of them. When skipping is
    // wanted but Skip0 is not shown, the later branches still get their turn.
    if (skipOpening && c.ShownButton("Skip0")) {
      bot.Press("Skip0");
    } else if (c.ShownButton("StartingBidButtons/" + std::string(raises[0]))) {
      const int choice = bot.Pick(3);
      if (bot.Press("StartingBidButtons/" + std::string(raises[choice]))) bot.tally().Add("auction starting prices");
    } else if (c.ShownButton("StartBiding")) {
      if (bot.Press("StartBiding")) {
        // Drawn anew for each car: 45% get a stop time at 1.2 s or later, the others -1, which
        // lets the bidding run.
        stopAt = bot.Chance(0.45) ? bot.clock() + 1.2 + 6.0 * bot.Uniform() : -1.0;
        bot.tally().Add(PlayersOwnOnSale(*m) ? "auction own cars bid for" : "auction cars bid for");
      }
    } else if (stopAt >= 0.0 && bot.clock() >= stopAt && c.ShownButton("StopBiding")) {
      if (bot.Press("StopBiding")) bot.tally().Add("auction stops");
      // Cleared even when the press failed, so a car's bidding gets one attempt at stopping.
      stopAt = -1.0;
    } else if (m->saleStage() == Stage::Bidding && bot.Chance(0.004) && c.ShownButton("PauseBtn")) {
      bot.Press("PauseBtn");
      co_await eng::RealSeconds(static_cast<float>(bot.Between(1, 2)));
      bot.Press("PausePanel/Resume");
      bot.tally().Add("auction pauses");
    }
    co_await eng::RealSeconds(0.1f);
  }
  if (!InHall(m)) co_return;
  bot.tally().Add("auctions completed");
  co_await eng::RealSeconds(1.f);
  if (bot.Chance(0.5) && c.ShownButton("AuctionCompletePanel/DoubleRewardBtn")) {
    const bool watch = bot.Chance(0.7);
    // The ad's ending has to be chosen before the press that asks for the ad.
    TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
    bot.Press("AuctionCompletePanel/DoubleRewardBtn");
    co_await eng::RealSeconds(1.f);
  }
  bot.Press(bot.Chance(0.8) ? "AuctionCompletePanel/CompleteHome" : "AuctionCompletePanel/CompleteRestart");
  co_await eng::RealSeconds(3.f);
}

std::optional<InvariantChecker::Violation> AuctionPayments::Check(int frame, const std::string& scene) {
  const AuctionManager* m = AuctionManager::Instance.get();
  // A different hall, or none, takes fresh baselines. The rest of this call then compares the hall
  // with itself and finds no change, so money paid before the first look is not a fault.
  if (m != hall_) {
    hall_ = m;
    stage_ = m ? static_cast<int>(m->saleStage()) : 0;
    carIndex_ = m ? m->currentCarIndex : 0;
    paidOut_ = m ? m->paidOut() : 0;
    owed_ = 0;
    carsPaid_ = 0;
    completed_ = m && m->completed();
    stock_ = StoredCarsInHand();
  }
  if (!m) return std::nullopt;
  auto fault = [&](const std::string& detail) {
    return InvariantChecker::Violation{"auction", detail, frame, scene};
  };
  const int stage = static_cast<int>(m->saleStage());
  // What was paid since the previous frame: a total going from 20000 to 32000 gives 12000.
  const int delta = m->paidOut() - paidOut_;
  paidOut_ = m->paidOut();
  const int stock = StoredCarsInHand();
  // True for just the first frame seen in Paid. A car of the player's own with a bid owed must
  // leave the stock in that frame: 3 stored cars must become 2.
  const bool paidNow = stage == static_cast<int>(Stage::Paid) && stage_ != stage;
  const int leaving = paidNow && owed_ > 0 && PlayersOwnOnSale(*m) ? 1 : 0;
  if (stock != stock_ - leaving)
    return fault("the player's cars in hand went from " + std::to_string(stock_) + " to " + std::to_string(stock) +
                 (leaving ? " when one of them was paid for" : " with none of theirs paid for"));
  stock_ = stock;
  // The debt is noted on entering Sold and settled on entering Paid, so Sold has to be seen in an
  // earlier frame. A car without a winner owes 0, and its Paid stage must then pay 0.
  if (stage == static_cast<int>(Stage::Sold) && stage_ != stage) owed_ = m->GetWinner() ? m->currentHighestBid : 0;
  if (paidNow) {
    if (delta != owed_)
      return fault("car " + std::to_string(m->currentCarIndex + 1) + " was paid " + std::to_string(delta) +
                   ", its winning bid was " + std::to_string(owed_));
    // With the debt cleared, a second payment of the same bid in a later frame no longer matches
    // anything owed and is reported.
    owed_ = 0;
    ++carsPaid_;
  } else if (m->completed() && !completed_) {
    if (delta != m->bonus + AuctionManager::kLevelReward)
      return fault("the complete panel paid " + std::to_string(delta) + ", not bonus and level reward");
  } else if (delta != 0 && !(completed_ && delta == m->levelReward)) {
    return fault("the auction paid " + std::to_string(delta) + " with no sale or reward due");
  }
  if (m->currentCarIndex != carIndex_) {
    if (owed_ != 0) return fault("car " + std::to_string(carIndex_ + 1) + " was sold but never paid");
    carIndex_ = m->currentCarIndex;
  }
  // Stored last, because the tests above need the previous frame's stage and completion to
  // recognise a change.
  stage_ = stage;
  completed_ = m->completed();
  return std::nullopt;
}

}  // namespace game
