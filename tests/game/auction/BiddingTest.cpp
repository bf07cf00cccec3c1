// The hall's bidding played on the real controller in a small hall: a car,
// three bidders whose increments each case chooses, and the labels the rules
// write. Cash is read from the store (the controller pays through the mode
// cash, which writes it there when no MoneyManager runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/auction/AuctionAnnouncements.h"
#include "game/auction/AuctionManager.h"
#include "game/auction/Bidder.h"
#include "game/auction/Cars.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/world/CarsInHand.h"
#include "game/modes/LoadingScreen.h"

namespace {

using game::AuctionManager;
using game::Bidder;
using Stage = game::CarSale::Stage;
constexpr float kFrame = 1.f / 60.f;
const std::string kHall = "AuctionBiddingTest";
const std::string kElsewhere = "AuctionBiddingTestElsewhere";

// Increments of the three bidders of the next hall built, and its car count.
std::vector<int> gIncrements{50, 50, 50};
int gCars = 2;
bool gFirstCarOwn = false;  // the first car is one of the player's cars in hand

eng::SceneObject* Obj(eng::Scene& s, const std::string& name, bool active = false) {
  eng::SceneObject* o = s.CreateObject(name);
  o->SetActive(active);
  return o;
}
eng::Text* Label(eng::Scene& s, const std::string& name) { return s.CreateObject(name)->AddComponent<eng::Text>(); }

void BuildHall(eng::Scene& s) {
  auto* m = s.CreateObject("AuctionManager")->AddComponent<AuctionManager>();
  for (int i = 0; i < gCars; ++i) {
    eng::SceneObject* car = s.CreateObject(i == 0 ? "Coupe" : "Wagon " + std::to_string(i));
    auto* sale = car->AddComponent<game::Cars>();
    sale->PurchasingPrice = 4000;
    sale->Price = 5000;
    sale->playersOwn = i == 0 && gFirstCarOwn;
    m->cars.push_back(car);
    m->confetti.push_back(Obj(s, "Confetti" + std::to_string(i)));
  }
  const char* names[] = {"Rosa", "Henrik", "Amara"};
  for (std::size_t i = 0; i < gIncrements.size(); ++i) {
    eng::SceneObject* o = s.CreateObject("Paddle " + std::to_string(i + 1));
    auto* a = o->AddComponent<eng::Animator>();
    for (const char* p : {"IsBidding", "IsSitting", "HasWon"}) a->AddParameter(p, eng::AnimatorParameterType::Bool);
    auto* b = o->AddComponent<Bidder>();
    b->bidderName = names[i % 3];
    b->bidIncrement = gIncrements[i];
    b->biddingFlag = Obj(s, "Flag" + std::to_string(i));
    b->bidAmountText = Obj(s, "Tag" + std::to_string(i));
    b->bidAmount = Label(s, "Amount" + std::to_string(i));
    m->bidders.push_back(b);
  }
  using ObjField = eng::Ref<eng::SceneObject> AuctionManager::*;
  using TextField = eng::Ref<eng::Text> AuctionManager::*;
  for (ObjField f : std::initializer_list<ObjField>{&AuctionManager::StartBiding, &AuctionManager::StopBiding, &AuctionManager::BiddingText,
                  &AuctionManager::AuctionCamera, &AuctionManager::ManagerCamera, &AuctionManager::CarsCamera,
                  &AuctionManager::AuctionEndCutScene, &AuctionManager::StartingBidButtons,
                  &AuctionManager::BiddingInfoBoard, &AuctionManager::_pausePanel,
                  &AuctionManager::_auctionCompletePanel, &AuctionManager::_loadingPanel})
    (m->*f) = Obj(s, "Panel");
  m->AuctionStartCutScene = Obj(s, "Opening", true);
  for (TextField f : std::initializer_list<TextField>{&AuctionManager::ManagerText, &AuctionManager::CarName, &AuctionManager::PurchasingPrice,
                  &AuctionManager::BidderName, &AuctionManager::StartingBid, &AuctionManager::CurrentBid,
                  &AuctionManager::_levelReward, &AuctionManager::_bonusReward, &AuctionManager::_doubleReward})
    (m->*f) = Label(s, "Label");
  m->_doubleRewardBtn = s.CreateObject("Double")->AddComponent<eng::Button>();
  m->managerAnim = s.CreateObject("Manager")->AddComponent<eng::Animator>();
  m->managerAnim->AddParameter("IsClapping", eng::AnimatorParameterType::Bool);
}

class BiddingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
    eng::SceneManager::Register(kHall, BuildHall);
    eng::SceneManager::Register(kElsewhere, [](eng::Scene& s) { s.CreateObject("Nothing"); });
  }
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::money, 1000);
    eng::Debug::ClearCaptured();
    eng::Random::InitState(5);
    game::GameConstants::ResetForTests();
    eng::AudioEngineSystem::Instance().Install();
    eng::Engine::AddSystem(&eng::AudioEngineSystem::Instance());
    gIncrements = {50, 50, 50};
    gCars = 2;
    gFirstCarOwn = false;
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&eng::AudioEngineSystem::Instance());
    eng::Engine::Reset();
    eng::Time::timeScale = 1.f;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(kFrame);
    }
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  static int Cash() { return eng::PersistentStore::Instance().GetInt(game::PlayerPrefsHandler::money, 0); }

  // A hall with `increments`, the first car offered at 5000 + 1000 and the
  // start pressed; returns when the first bid is on display.
  static AuctionManager& Bidding(std::vector<int> increments, int startIndex = 0) {
    gIncrements = std::move(increments);
    eng::SceneManager::LoadScene(kHall);
    Frames(2);
    AuctionManager& m = *AuctionManager::Instance;
    m.currentBiddingIndex = startIndex;
    m.GetFirstBid();
    Seconds(4.1f);  // the purchasing price, then the choice
    m.TenPercent();
    Seconds(3.1f);  // the reveal, then the starting bid
    m.StartBidding();
    Seconds(1.05f);  // the board, then the first bid
    return m;
  }
  // The bids placed from now until the bidding closes itself or `limit` seconds pass.
  static std::vector<int> BidsUntilClosed(AuctionManager& m, float limit = 30.f) {
    std::vector<int> bids{m.currentHighestBid};
    for (int f = 0; f < static_cast<int>(limit * 60.f) && m.canBid; ++f) {
      Frames(1);
      if (m.currentHighestBid != bids.back()) bids.push_back(m.currentHighestBid);
    }
    return bids;
  }
  static std::string Said(const AuctionManager& m) { return m.ManagerText->text; }
};

TEST_F(BiddingTest, BidsRiseUntilTheLastCall) {
  struct Case {
    std::vector<int> increments;
    std::vector<int> bids;  // from 6000, the last one standing when the last call begins
  } cases[] = {
      {{50, 50, 50}, {6050, 6100, 6150}},
      {{150, 150, 150}, {6150}},        // every increment above 100: after the first bid
      {{100, 100, 100}, {6100, 6200}},  // exactly 100 above does not call; the next bid does
      {{60, 40, 40}, {0}},              // filled in below: the shuffled order decides
  };
  for (Case& c : cases) {
    AuctionManager& m = Bidding(c.increments);
    const std::vector<int> bids = BidsUntilClosed(m);
    if (c.bids == std::vector<int>{0}) {
      // Whatever the order, each bid adds its bidder's increment and the
      // first one more than 100 above the start closes the bidding.
      ASSERT_GE(bids.size(), 2u);
      EXPECT_GT(bids.back(), 6100);
      EXPECT_LE(bids[bids.size() - 2], 6100);
      continue;
    }
    EXPECT_EQ(bids, c.bids);
    const int last = c.bids.back();
    EXPECT_EQ(m.saleStage(), Stage::LastCall);
    EXPECT_EQ(m.newPrice, 6000);
    // The last call names the bidder who has just sat down; the stop is gone.
    EXPECT_TRUE(Said(m).rfind("Manager:  The current highest bid for <color=yellow><b> COUPE </b></color> is now "
                              "<color=orange><b> " + std::to_string(last) + "$</b>.",
                              0) == 0)
        << Said(m);
    EXPECT_FALSE(m.StopBiding->activeSelf());
    const int before = Cash();
    Seconds(7.5f + 0.05f);
    EXPECT_EQ(Said(m), game::AuctionAnnouncements::Countdown(3));
    Seconds(6.f);
    EXPECT_EQ(Said(m), game::AuctionAnnouncements::BiddingClosed());
    EXPECT_EQ(m.saleStage(), Stage::Sold);
    EXPECT_EQ(m.currentHighestBid, last);  // nobody bids during the last call
    Seconds(5.f);
    EXPECT_TRUE(m.confetti[0]->activeSelf());
    Seconds(2.f);
    EXPECT_EQ(Cash(), before + last);
    EXPECT_EQ(m.saleStage(), Stage::Paid);
  }
}

TEST_F(BiddingTest, StopRightAfterTheFirstBidSellsForIt) {
  AuctionManager& m = Bidding({50, 50, 50}, 1);
  const Bidder* first = m.bidders[1].get();
  EXPECT_EQ(m.currentHighestBid, 6050);
  EXPECT_EQ(m.BidderName->text, first->gameObject().name());  // the board: the object's name
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::BidPlaced(first->bidderName, 6050));  // the manager: the upper-case name
  EXPECT_NE(Said(m).find(game::AuctionAnnouncements::DisplayName(first->bidderName)), std::string::npos);
  const int before = Cash();
  m.StopBidding();
  m.StopBidding();  // a second press sells nothing more
  EXPECT_FALSE(m.canBid);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::BiddingClosed());
  Seconds(3.f);  // the bidder sits down; no further bid, no last call
  EXPECT_EQ(m.currentHighestBid, 6050);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::BiddingClosed());
  Seconds(2.1f);
  EXPECT_EQ(m.GetWinner(), first);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::Winner(first->bidderName, "Coupe", 6050));
  Seconds(2.f);
  EXPECT_EQ(Cash(), before + 6050);
  Seconds(20.f);
  EXPECT_EQ(Cash(), before + 6050);
}

TEST_F(BiddingTest, StopDuringTheCrossingBidSellsOnceWithoutALastCall) {
  AuctionManager& m = Bidding({150, 150, 150});
  ASSERT_EQ(m.currentHighestBid, 6150);  // already past 6100: the last call would follow this bid
  Seconds(2.9f);
  const int before = Cash();
  m.StopBidding();
  Seconds(0.2f);  // the sit-down and the test pass with the bidding closed
  EXPECT_EQ(m.saleStage(), Stage::Sold);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::BiddingClosed());
  Seconds(20.f);
  EXPECT_EQ(Cash(), before + 6150);
  EXPECT_EQ(m.paidOut(), 6150);
  const auto& lines = eng::Debug::GameLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), AuctionManager::kNoWinnerLog), 0);
}

TEST_F(BiddingTest, TurnsWrapFromTheLastSeatToTheFirst) {
  AuctionManager& m = Bidding({30, 30, 30}, 2);
  EXPECT_EQ(m.BidderName->text, m.bidders[2]->gameObject().name());
  EXPECT_EQ(m.bidders[2]->myCurrentBid, 6030);
  Seconds(3.f);
  EXPECT_EQ(m.currentBiddingIndex, 0);
  EXPECT_EQ(m.bidders[0]->myCurrentBid, 6060);
  EXPECT_EQ(m.BidderName->text, m.bidders[0]->gameObject().name());
  // The index is kept for the next car, never reset.
  const int next = m.currentBiddingIndex;
  m.StopBidding();
  Seconds(3.f);
  EXPECT_EQ(m.currentBiddingIndex, (next + 1) % 3);
}

TEST_F(BiddingTest, AnEarlierCarsEqualBidDoesNotWin) {
  AuctionManager& m = Bidding({50, 50, 50}, 1);
  Bidder* bid = m.bidders[1].get();
  Bidder* stale = m.bidders[0].get();
  m.StopBidding();
  stale->myCurrentBid = m.currentHighestBid;  // as if it bid 6050 on an earlier car
  Seconds(5.1f);
  EXPECT_EQ(m.GetWinner(), bid);
  EXPECT_TRUE(bid->GetComponent<eng::Animator>()->GetBool("HasWon"));
  EXPECT_FALSE(stale->GetComponent<eng::Animator>()->GetBool("HasWon"));
}

TEST_F(BiddingTest, PauseStopsTheBidding) {
  AuctionManager& m = Bidding({20, 20, 20});
  Seconds(0.5f);
  m.GamePause();
  EXPECT_TRUE(m._pausePanel->activeSelf());
  Seconds(10.f);
  EXPECT_EQ(m.currentHighestBid, 6020);
  m.GameResume();
  Seconds(2.6f);
  EXPECT_EQ(m.currentHighestBid, 6040);
}

TEST_F(BiddingTest, StartingPriceOncePerCarAndBackForTheNext) {
  AuctionManager& m = Bidding({150, 150, 150});
  EXPECT_EQ(m.cars[0]->GetComponent<game::Cars>()->Price, 6000);
  m.TwentyPercent();  // the buttons are gone; nothing changes
  EXPECT_EQ(m.cars[0]->GetComponent<game::Cars>()->Price, 6000);
  m.StopBidding();
  Seconds(5.f + 5.f);  // the winner, then the next car's purchasing price
  EXPECT_EQ(m.currentCarIndex, 1);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::PurchasingPrice("Wagon 1", 5000));
  EXPECT_FALSE(m.StartingBidButtons->activeSelf());
  Seconds(3.9f);
  EXPECT_FALSE(m.StartingBidButtons->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(m.StartingBidButtons->activeSelf());
  m.ThirtyPercent();
  EXPECT_EQ(m.newPrice, 8000);
  Seconds(3.1f);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::NextStartingBid("Wagon 1", 8000));
}

TEST_F(BiddingTest, TheLastCarLeadsToTheClosingSceneAndOnePayout) {
  gCars = 1;
  AuctionManager& m = Bidding({150, 150, 150});
  m.StopBidding();
  Seconds(5.f + 5.f + 0.1f);
  EXPECT_EQ(m.currentCarIndex, 1);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::Winner(m.GetWinner() ? m.GetWinner()->bidderName : "", "Coupe", 6150));
  EXPECT_FALSE(m.AuctionEndCutScene->activeSelf());
  Seconds(1.f);
  EXPECT_TRUE(m.AuctionEndCutScene->activeSelf());
  const int before = Cash();
  m.ShowAuctionCompletePanel();
  m.ShowAuctionCompletePanel();  // a second end pays nothing more
  EXPECT_EQ(m._bonusReward->text, "100");
  EXPECT_EQ(m._levelReward->text, "1000");
  EXPECT_EQ(m._doubleReward->text, "2000");
  EXPECT_EQ(Cash(), before + 1100);
  m.DoubleRewardGranted();
  m.DoubleRewardGranted();
  EXPECT_EQ(m._levelReward->text, "2000");
  EXPECT_FALSE(m._doubleRewardBtn->interactable);
  EXPECT_EQ(Cash(), before + 2100);
}

TEST_F(BiddingTest, AHallWithoutBiddersLogsAndGoesOn) {
  gIncrements = {};
  eng::SceneManager::LoadScene(kHall);
  Frames(2);
  AuctionManager& m = *AuctionManager::Instance;
  m.GetFirstBid();
  Seconds(4.1f);
  m.TenPercent();
  Seconds(3.1f);
  const int before = Cash();
  m.StartBidding();
  Seconds(1.f + 5.f + 0.1f);
  const auto& lines = eng::Debug::GameLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), AuctionManager::kNoWinnerLog), 1);
  Seconds(5.f);
  EXPECT_EQ(m.currentCarIndex, 1);
  EXPECT_EQ(Said(m), game::AuctionAnnouncements::PurchasingPrice("Wagon 1", 5000));
  EXPECT_EQ(Cash(), before);
}

TEST_F(BiddingTest, LeavingBeforeThePaymentStillPaysTheSale) {
  AuctionManager& m = Bidding({50, 50, 50});
  const int before = Cash();
  m.StopBidding();
  Seconds(1.f);
  eng::SceneManager::LoadScene(kElsewhere);
  Frames(3);
  EXPECT_EQ(Cash(), before + 6050);
}

// Cars one to four each get their camera move along the shutters; a fifth is
// sold and paid like the others, with the camera left where it was.
TEST_F(BiddingTest, FourCameraMovesThenAFifthCarWithout) {
  gCars = 5;
  eng::SceneManager::LoadScene(kHall);
  Frames(2);
  AuctionManager& m = *AuctionManager::Instance;
  m.CarCamAnim = m.CarsCamera->AddComponent<eng::Animator>();
  m.CarCamAnim->AddState("Idle");
  for (int i = 1; i <= AuctionManager::kCameraMoves; ++i) m.CarCamAnim->AddState("Car" + std::to_string(i));
  m.GetFirstBid();
  std::vector<std::string> moves;
  for (int car = 0; car < gCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car + 1));
    Seconds(4.1f);
    ASSERT_EQ(m.currentCarIndex, car);
    m.TenPercent();
    moves.push_back(m.CarCamAnim->currentState());
    Seconds(3.1f);
    m.StartBidding();
    Seconds(1.05f);
    const int cash = Cash(), bid = m.currentHighestBid;
    m.StopBidding();
    Seconds(5.f + 5.f + 0.1f);
    EXPECT_EQ(Cash(), cash + bid);
  }
  EXPECT_EQ(moves, (std::vector<std::string>{"Car1", "Car2", "Car3", "Car4", "Car4"}));
  EXPECT_EQ(m.currentCarIndex, 5);
}

// The player's own car leaves their stock with its payment, once; a restart
// while it is sold and not yet paid settles it before the next hall is
// built, so the new hall cannot offer it again.
TEST_F(BiddingTest, ThePlayersCarLeavesTheirStockOnceWithItsPayment) {
  using game::CarsInHand;
  auto stock = [] { return CarsInHand::Decode(eng::PersistentStore::Instance().GetString(CarsInHand::kKey, "")); };
  const std::vector<CarsInHand::Car> held{{"Coupe", 4000}, {"Roadster", 3000}};
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted before the payment" : "paid in the hall");
    eng::PersistentStore::Instance().SetString(CarsInHand::kKey, CarsInHand::Encode(held));
    eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);  // no first-run gift in the real hall
    gFirstCarOwn = true;
    AuctionManager& m = Bidding({50, 50, 50});
    const int before = Cash();
    m.StopBidding();
    Seconds(1.f);
    EXPECT_EQ(stock(), held);  // sold, not yet paid: still theirs
    if (restart) {
      m.RestartGame();
      EXPECT_EQ(Cash(), before + 6050);
      EXPECT_EQ(stock(), std::vector<CarsInHand::Car>{held[1]});
      Seconds(1.f);  // the house's own hall is built and this one goes
      ASSERT_NE(AuctionManager::Instance.get(), &m);
      ASSERT_FALSE(AuctionManager::Instance->cars.empty());
      EXPECT_EQ(AuctionManager::Instance->cars[0]->name(), "Roadster");  // the car left, not the one sold
    } else {
      Seconds(6.1f);
      EXPECT_EQ(m.saleStage(), Stage::Paid);
      EXPECT_EQ(stock(), std::vector<CarsInHand::Car>{held[1]});
      Seconds(5.f);  // on to the next car, a house car
      EXPECT_EQ(m.currentCarIndex, 1);
    }
    EXPECT_EQ(Cash(), before + 6050);
    EXPECT_EQ(stock(), std::vector<CarsInHand::Car>{held[1]});
  }
}

}  // namespace

namespace {

TEST_F(BiddingTest, LoadingShowsFromNoughtToAHundredPercent) {
  eng::SceneManager::LoadScene(kHall);
  Frames(2);
  AuctionManager& m = *AuctionManager::Instance;
  eng::Ref<eng::Text> label = m.loadingPer = Label(*m.gameObject().scene(), "LoadingPer");
  m.Home();
  EXPECT_TRUE(m._loadingPanel->activeSelf());
  EXPECT_EQ(label->text, "0%");
  // The engine reports at most 0.9 until the scene activates: that reads as full.
  EXPECT_EQ(game::LoadingScreen::PercentText(game::LoadingScreen::Fill(0.9f)), "100%");
}

}  // namespace
