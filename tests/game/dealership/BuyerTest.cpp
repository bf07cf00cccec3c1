/*
 * Covers the other half of the trade, where a buyer makes an offer for the listed car. Pure rules
 * come first: the offer, its reply, the step between conversations, the payment and the timing of
 * speech bubbles. BuyerFlowTest then lists a car, walks the player into the buyer's trigger, waits
 * for the answer buttons and presses one. The static Buyer::count carries the step from one
 * conversation to the next, so the order of talks decides each offer. The last two tests run the
 * same path through built panels and from a seller's purchase to the resale.
 */
#include <climits>
#include <cmath>

#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/StopBuyer.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/game/dealership/BuyerTestSupport.h"

namespace dealerb {
namespace {

using game::Buyer;
using game::ConversationBubbles;
using game::SalePurchaseManager;

// Above 100 the offer is the asking price less 50 per step, so 6000 at step 5 gives 5750. At 100
// or less the buyer pays what is asked and says it is within budget. Nothing stops the offer at
// zero: 101 at step 5 gives 101 - 250 = -149.
TEST(BuyerRules, OfferFollowsTheAskingPriceAndTheStep) {
  struct Case {
    float asking;
    int step;
    float offer;
    bool withinBudget;
  };
  const Case cases[] = {
      {6000.f, 1, 5950.f, false}, {6000.f, 2, 5900.f, false}, {6000.f, 5, 5750.f, false},
      {100.f, 3, 100.f, true},    {101.f, 1, 51.f, false},     {101.f, 5, -149.f, false},
      {799.5f, 1, 749.5f, false}, {0.f, 1, 0.f, true},
  };
  for (const Case& c : cases) {
    const float offer = Buyer::OfferFor(c.asking, c.step);
    EXPECT_FLOAT_EQ(offer, c.offer) << c.asking << " step " << c.step;
    const std::string reply = Buyer::ReplyFor(c.asking, offer);
    // rfind with position 0 can match at the very start only, which makes this a test of the
    // reply's opening words.
    EXPECT_EQ(reply.rfind("The price is within my budget.", 0) == 0, c.withinBudget) << reply;
  }
  EXPECT_EQ(Buyer::ReplyFor(100.f, 100.f),
            "The price is within my budget. I would love to buy this vehicle at <b><color=yellow>100$</color></b> price.");
  EXPECT_EQ(Buyer::ReplyFor(799.5f, 749.5f),
            "The price is not within my budget. Can you lower it to <b><color=yellow>749.5$</color></b>?");
}

TEST(BuyerRules, StepRunsOneToFiveThenStartsOver) {
  int step = 1;
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    seen.push_back(step);
    step = Buyer::NextStep(step);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

// The fraction is cut, not rounded, so -149.9 becomes -149. Converting NaN or 3e10 straight to int
// is undefined in C++, so these give 0 and INT_MAX instead.
TEST(BuyerRules, PaymentTruncatesTowardZeroWithinTheIntRange) {
  EXPECT_EQ(Buyer::Payment(749.5f), 749);
  EXPECT_EQ(Buyer::Payment(5950.f), 5950);
  EXPECT_EQ(Buyer::Payment(-149.9f), -149);
  EXPECT_EQ(Buyer::Payment(3e10f), INT_MAX);
  EXPECT_EQ(Buyer::Payment(std::nanf("")), 0);
}

// Each wait is one step longer than the last: 0.5, 0.6, 0.7 and 0.8 add up to starts at 0.5, 1.1,
// 1.8 and 2.6. The total includes one more wait after the last bubble, 2.6 + 0.9 = 3.5, so with no
// bubbles the first wait remains.
TEST(BubbleRoutine, WaitsGrowByTheStep) {
  const std::vector<float> starts = ConversationBubbles::StartTimes(4, 0.5f, 0.1f);
  ASSERT_EQ(starts.size(), 4u);
  const float expected[] = {0.5f, 1.1f, 1.8f, 2.6f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(starts[i], expected[i], 1e-5f) << i;
  EXPECT_NEAR(ConversationBubbles::TotalSeconds(4, 0.5f, 0.1f), 3.5f, 1e-5f);
  EXPECT_NEAR(ConversationBubbles::TotalSeconds(0, 0.55f, 0.25f), 0.55f, 1e-5f);
}

// A walk-in buyer at the dealership with its conversation and a controller.
class BuyerFlowTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    controller = Obj("Controller")->AddComponent<SalePurchaseManager>();
    controller->conversationsToSellParent = Obj("SellParent", false);
    controller->driverCamera = Obj("DriverCamera");
    controller->driverCanvasControls = Obj("Controls");
    buyer = Obj("Buyer")->AddComponent<Buyer>();
    buyer->_conversationBuyer = Bubbles(3);
    buyer->_buttonsBuyer = {ButtonObj("Sell"), ButtonObj("SendAway")};
    buyer->_priceText = TextObj("Reply");
    buyer->_buttonConversation = ButtonObj("Talk");
    buyer->_dealerCamera = Obj("DealerCamera", false);
    buyer->_dealer = Obj("Dealer");
    player = Player();
    // The buyer records the bubbles' rest position as normalPosition during this frame, so they
    // must be assigned before it.
    Frames(1);
  }
  // Both parts are needed: the price sets the offer, and the Car_Sell flag lets the buyer talk at
  // all. A sale clears the flag, so the tests list again before the next one.
  void List(float price) {
    game::GameConstants::CarPrice = price;
    Store().SetInt(game::PlayerPrefsHandler::Car_Sell, 1);
  }
  // Walks in, talks and waits for the answer buttons.
  void TalkThrough() {
    buyer->OnTriggerEnter(*player);
    ASSERT_TRUE(Press(buyer->_buttonConversation));
    // Each wait resumes on a frame boundary, so allow a frame per bubble.
    Seconds(ConversationBubbles::TotalSeconds(3, Buyer::kFirstWait, Buyer::kStep) + 4 * kFrame);
  }
  eng::Ref<SalePurchaseManager> controller;
  eng::Ref<Buyer> buyer;
  eng::Collider* player = nullptr;
};

TEST_F(BuyerFlowTest, SellingPaysTheOfferAndTheNextAsksOneStepMore) {
  SetCash(0);
  List(6000.f);
  // Bubbles() places them at X = 600; the conversation slides them to 0 and the sale sends them
  // back.
  EXPECT_EQ(buyer->normalPosition, 600.f);
  TalkThrough();
  EXPECT_EQ(buyer->offer, 5950.f);
  EXPECT_EQ(buyer->_priceText->text,
            "The price is not within my budget. Can you lower it to <b><color=yellow>5950$</color></b>?");
  EXPECT_EQ(Buyer::count, 2);
  EXPECT_TRUE(Active(controller->conversationsToSellParent));
  EXPECT_FALSE(Active(controller->driverCanvasControls));
  for (const auto& b : buyer->_buttonsBuyer) EXPECT_TRUE(Active(b));
  for (const auto& t : buyer->_conversationBuyer) EXPECT_FLOAT_EQ(t->localPosition().x, 0.f);

  ASSERT_TRUE(Press(buyer->_buttonsBuyer[0]));
  Frames(1);
  EXPECT_EQ(Cash(), 5950);
  EXPECT_FALSE(Active(controller->conversationsToSellParent));
  EXPECT_TRUE(Active(controller->driverCanvasControls));
  for (const auto& t : buyer->_conversationBuyer) EXPECT_FLOAT_EQ(t->localPosition().x, 600.f);

  List(6000.f);  // the next listing
  buyer->OnTriggerEnter(*player);
  // The first talk moved the step to 2, so the same listing now brings 6000 - 100 = 5900.
  EXPECT_EQ(buyer->offer, 5900.f);
}

TEST_F(BuyerFlowTest, AnswerButtonsWaitForTheLastBubble) {
  List(6000.f);
  buyer->OnTriggerEnter(*player);
  ASSERT_TRUE(Press(buyer->_buttonConversation));
  // Ends 0.2 s early to catch the buttons still hidden. The 0.3 s that follow pass the end by 0.1
  // s, which covers a frame of delay for each of the four waits.
  Seconds(ConversationBubbles::TotalSeconds(3, Buyer::kFirstWait, Buyer::kStep) - 0.2f);
  EXPECT_FALSE(Active(buyer->_buttonsBuyer[0]));
  Seconds(0.3f);
  EXPECT_TRUE(Active(buyer->_buttonsBuyer[0]));
}

TEST_F(BuyerFlowTest, FifthConversationAsks250LessAndTheSixth50) {
  SetCash(0);
  // Starting at the last step gives 999.5 - 250 = 749.5 and a payment of 749. The step then wraps
  // to 1, so the next offer for 6000 is 5950.
  Buyer::count = 5;
  List(799.5f + 200.f);  // 999.5
  TalkThrough();
  EXPECT_FLOAT_EQ(buyer->offer, 749.5f);
  ASSERT_TRUE(Press(buyer->_buttonsBuyer[0]));
  EXPECT_EQ(Cash(), 749);  // truncated toward zero
  List(6000.f);
  buyer->OnTriggerEnter(*player);
  EXPECT_EQ(buyer->offer, 5950.f);
}

TEST_F(BuyerFlowTest, SendingAwayCallsTheNextBuyer) {
  // The next buyer starts inactive with Move unset, so finding it active and moving proves that
  // the controller called it.
  eng::SceneObject* next = Obj("NextBuyer", false);
  next->AddComponent<eng::Animator>()->AddParameter("Move", eng::AnimatorParameterType::Bool);
  controller->_buyers = {next};
  controller->_buyerPosition = &Obj("BuyerSpot")->transform();
  List(6000.f);
  TalkThrough();
  ASSERT_TRUE(Press(buyer->_buttonsBuyer[1]));
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(next->GetComponent<eng::Animator>()->GetBool("Move"));
  EXPECT_FALSE(Active(buyer->_dealer));
  EXPECT_EQ(Buyer::count, 2);  // the step moved on whatever the outcome
}

// The buyer stays where it stopped after a sale: reached again with nothing
// listed it must not buy the sold car a second time.
TEST_F(BuyerFlowTest, NothingListedNoTalk) {
  SetCash(0);
  List(6000.f);
  TalkThrough();
  ASSERT_TRUE(Press(buyer->_buttonsBuyer[0]));
  EXPECT_EQ(Cash(), 5950);
  // Leaving hides the talk button first; otherwise the check after the second entry could not tell
  // a button that stayed from one newly shown.
  buyer->OnTriggerExit(*player);
  EXPECT_FALSE(Active(buyer->_buttonConversation));
  buyer->OnTriggerEnter(*player);  // "Car_Sell" was cleared by the sale
  EXPECT_FALSE(Active(buyer->_buttonConversation));
  EXPECT_FALSE(Press(buyer->_buttonConversation));
  EXPECT_EQ(Cash(), 5950);
}

TEST_F(BuyerFlowTest, StopSpotHaltsTheBuyerFacingItsWay) {
  eng::SceneObject* spot = Obj("Stop");
  spot->transform().SetRotation(glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f)));
  auto* stop = spot->AddComponent<game::StopBuyer>();
  eng::SceneObject* walker = Obj("Walker");
  walker->SetTag("Buyer");
  auto* agent = walker->AddComponent<eng::NavMeshAgent>();
  auto* anim = walker->AddComponent<eng::Animator>();
  // Move starts out true and the agent enabled, so the stop spot has something to switch off.
  anim->AddParameter("Move", eng::AnimatorParameterType::Bool, 1.f);
  auto* col = walker->AddComponent<eng::BoxCollider>();
  stop->OnTriggerEnter(*col);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(anim->GetBool("Move"));
  const glm::quat r = walker->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(r, spot->transform().rotation())), 1.f, 1e-5f);
}

}  // namespace
}  // namespace dealerb

#include "game/core/UiBuilder.h"
#include "game/dealership/ConversationPanels.h"

namespace dealerb {
namespace {

// Uses the panels as the builder wires them, so the bubbles, buttons and texts are not set by
// hand. The short names still resolve because unnamed namespaces reopened in one source file are
// the same namespace, using-declarations included.
TEST_F(DealerTest, BuiltBuyerConversationSellsThroughItsButtons) {
  auto* controller = Obj("Controller")->AddComponent<SalePurchaseManager>();
  auto* b = Obj("Buyer")->AddComponent<Buyer>();
  const auto built = game::ConversationPanels::BuyerConversation(game::UiBuilder::Canvas("Canvas", 4), {b});
  controller->conversationsToSellParent = built.container;
  controller->_priceOnConversationPage = built.pitch;
  Frames(1);
  EXPECT_FLOAT_EQ(b->normalPosition, game::ConversationPanels::kBubbleRest);
  SetCash(0);
  game::GameConstants::CarPrice = 3000.f;
  Store().SetInt(game::PlayerPrefsHandler::Car_Sell, 1);
  b->OnTriggerEnter(*Player());
  ASSERT_TRUE(Press(built.talkButton));
  EXPECT_TRUE(built.container->activeSelf());
  // The built conversation has two bubbles and so three waits, each given one spare frame.
  Seconds(ConversationBubbles::TotalSeconds(2, Buyer::kFirstWait, Buyer::kStep) + 3 * kFrame);
  ASSERT_TRUE(Press(b->_buttonsBuyer[0]));
  EXPECT_EQ(Cash(), 2950);
  EXPECT_FALSE(built.container->activeSelf());
}

}  // namespace
}  // namespace dealerb

#include "game/dealership/ConversationManager.h"

namespace dealerb {
namespace {

// The road of one sale through the seller, the controller and a buyer:
// buy at 4000, list at the second preset (6000), sell to the first buyer.
TEST_F(DealerTest, OneSaleFromSellerToBuyer) {
  auto* controller = Obj("Controller")->AddComponent<SalePurchaseManager>();
  controller->conversationsToBuyParent = Obj("BuyParent", false);
  controller->conversationsToSellParent = Obj("SellParent", false);
  controller->driverCanvasControls = Obj("Controls");
  controller->_buyerPosition = &Obj("BuyerSpot")->transform();
  auto* seller = Obj("Seller")->AddComponent<game::ConversationManager>();
  seller->_vehiclePrice = 4000.f;
  seller->_buttons = {ButtonObj("Buy"), ButtonObj("Decline")};
  seller->_buttonConversation = ButtonObj("TalkSeller");
  // Inactive until the controller calls it, so it is the listing that brings the buyer in.
  eng::SceneObject* buyerObj = Obj("Buyer", false);
  auto* buyer = buyerObj->AddComponent<Buyer>();
  buyer->_buttonsBuyer = {ButtonObj("Sell"), ButtonObj("SendAway")};
  buyer->_buttonConversation = ButtonObj("TalkBuyer");
  controller->_buyers = {buyerObj};
  eng::Collider* player = Player();
  SetCash(5000);
  Frames(1);

  seller->OnTriggerEnter(*player);
  ASSERT_TRUE(Press(seller->_buttonConversation));
  // Neither the seller nor the buyer has bubbles here, so one second is enough for the answer
  // buttons to appear.
  Seconds(1.f);
  ASSERT_TRUE(Press(seller->_buttons[0]));
  EXPECT_EQ(Cash(), 1000);
  EXPECT_EQ(controller->vehiclesInHand.size(), 1u);

  controller->SetPrice(2);
  EXPECT_FLOAT_EQ(game::GameConstants::CarPrice, 6000.f);
  // The test never sets Car_Sell itself; the controller has to list the car, or the buyer would
  // refuse to talk.
  controller->CallBuyerAfterPriceSet();
  EXPECT_TRUE(buyerObj->activeSelf());
  Frames(2);

  buyer->OnTriggerEnter(*player);
  ASSERT_TRUE(Press(buyer->_buttonConversation));
  Seconds(1.f);
  ASSERT_TRUE(Press(buyer->_buttonsBuyer[0]));
  // 5000 - 4000 leaves 1000, and the first buyer's step takes 50 off 6000, so 5950 comes in.
  EXPECT_EQ(Cash(), 1000 + 5950);
  EXPECT_TRUE(controller->vehiclesInHand.empty());
  EXPECT_FALSE(Store().HasKey(game::PlayerPrefsHandler::Car_Sell));
}

}  // namespace
}  // namespace dealerb
