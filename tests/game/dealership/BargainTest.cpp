/*
 * Exercises bargaining over a car's price, from plain static rules up to a purchase run frame by
 * frame. The rule tests feed tables of numbers to BargainManager and need no scene.
 * BargainFlowTest wires a panel by hand, types offers into it and counts the buy and leave events
 * it raises. SellerFlowTest drops those counters and puts a seller behind the same events, so an
 * accepted offer ends in cash and a closed conversation. The asked and the agreed price both
 * travel through the static CarPriceToBargain, which must be set before the panel opens.
 */
#include <cfloat>

#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/ConversationManager.h"
#include "tests/game/dealership/BuyerTestSupport.h"

namespace dealerb {
namespace {

using game::BargainManager;
using game::ConversationBubbles;
using game::ConversationManager;
using game::GameConstants;
using game::SalePurchaseManager;

// The cases fit an allowance of 100 per skill level, with the limit itself accepted. At level 3 a
// car asked at 5000 goes down to 5000 - 300 = 4700, so 4700 passes and 4699 does not. The fraction
// counts in the comparison: at level 1, 4899.5 fails against 4900.
TEST(BargainRules, SellerAcceptsWithinTheSkillAllowance) {
  struct Case {
    int level;
    int asked;
    float offer;
    bool accepted;
  };
  const Case cases[] = {
      {3, 5000, 4700.f, true},   {3, 5000, 4699.f, false}, {3, 5000, 5000.f, true},  // discount 0
      {1, 5000, 4900.f, true},   {1, 5000, 4899.5f, false}, {7, 5000, 4300.f, true},
      {7, 5000, 4299.f, false},  {3, 500, 200.9f, true},   {0, 5000, 5000.f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BargainManager::Accepts(c.asked, c.offer, c.level), c.accepted)
        << "level " << c.level << " asked " << c.asked << " offer " << c.offer;
  // The fraction is dropped once an offer becomes a price, so the 200.9 accepted above costs 200.
  EXPECT_EQ(BargainManager::AgreedPrice(200.9f), 200);
}

// Each offer uses up one, so a count of 1 drops to 0, but a count of 7 comes back unchanged and
// never runs out.
TEST(BargainRules, OffersCountDownExceptAtLevelSeven) {
  EXPECT_EQ(BargainManager::OffersAfterOne(3), 2);
  EXPECT_EQ(BargainManager::OffersAfterOne(1), 0);
  EXPECT_EQ(BargainManager::OffersAfterOne(7), 7);
}

// An offer is ignored when it is zero or negative, when none are left, or when it exceeds the
// asked price. Being considered is not being accepted: 0.5 passes here and is left for Accepts to
// judge.
TEST(BargainRules, OffersNotConsidered) {
  struct Case {
    float offer;
    int left;
    int asked;
    bool ignored;
  };
  const Case cases[] = {
      {0.f, 3, 5000, true}, {-5.f, 3, 5000, true}, {4000.f, 0, 5000, true},
      {5000.5f, 3, 5000, true}, {5000.f, 1, 5000, false}, {0.5f, 1, 5000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BargainManager::OfferIgnored(c.offer, c.left, c.asked), c.ignored) << c.offer << " left " << c.left;
}

// The arguments are cash, asked price and level. At level 3 the lowest price for 5000 is 4700, so
// 4600 is too little and 4700 is enough; at level 7 a 700 car can go down to 0, which no cash at
// all still covers.
TEST(BargainRules, CashMustCoverTheLowestAcceptablePrice) {
  EXPECT_TRUE(BargainManager::CashTooLow(4600, 5000, 3));
  EXPECT_FALSE(BargainManager::CashTooLow(4700, 5000, 3));
  EXPECT_FALSE(BargainManager::CashTooLow(0, 700, 7));
  // Taking INT_MAX from INT_MIN would leave the int range, which is undefined in C++, so the rule
  // must not subtract the price from the cash in int.
  EXPECT_TRUE(BargainManager::CashTooLow(INT_MIN, INT_MAX, 7));  // no overflow
}

// The whole text must be a plain decimal with at least one digit. The C library's strtof would
// accept forms such as "1e5", "0x10", "inf" and a leading space, so these are listed as refusals.
// "-3" does read as a number; OfferIgnored is what turns negative offers away.
TEST(BargainRules, TypedOffersReadOnlyAsFiniteDecimals) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"4700", true, 4700.f}, {"200.9", true, 200.9f}, {".5", true, 0.5f}, {"-3", true, -3.f},
      {"", false, 0.f},       {"-", false, 0.f},       {".", false, 0.f},  {"abc", false, 0.f},
      {"12a", false, 0.f},    {" 12", false, 0.f},     {"1.2.3", false, 0.f}, {"1e5", false, 0.f},
      {"inf", false, 0.f},    {"nan", false, 0.f},     {"0x10", false, 0.f},
      {"999999999999999999999999999999999999999999", false, 0.f},  // past the float range
  };
  for (const Case& c : cases) {
    float v = -1.f;
    EXPECT_EQ(BargainManager::ReadOffer(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(BargainRules, RequestLineQuotesThePlainOffer) {
  EXPECT_EQ(BargainManager::RequestText(4700.f),
            "The price is high,Can you lower it to <b><color=yellow>4700$</color></b>? Dollers.");
  EXPECT_EQ(BargainManager::RequestText(200.9f),
            "The price is high,Can you lower it to <b><color=yellow>200.9$</color></b>? Dollers.");
}

// The bargaining panel with a three-bubble exchange, a controller for the
// too-little-cash panel and a listener standing in for the open seller.
class BargainFlowTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    controller = Obj("Controller")->AddComponent<SalePurchaseManager>();
    controller->_rewrdPanelOnBuy = Obj("CashPanel", false);
    bargain = Obj("Bargain")->AddComponent<BargainManager>();
    bargain->_bargainBg = Obj("Bg");
    bargain->_conversationTextPanel = Obj("TextPanel");
    bargain->_bargainPanel = Obj("Panel", false);
    bargain->_conversationBargainTextPanel = Obj("ExchangePanel", false);
    bargain->_objectsToHide = {Obj("BuyBtn"), Obj("BargainBtn")};
    bargain->_bargainPriceText = Obj("Offer")->AddComponent<eng::InputField>();
    bargain->_bargainBtnToSetPrice = Obj("OfferBtn")->AddComponent<eng::Button>();
    bargain->_priceTextToChangeToBuy = TextObj("Request");
    // Three different texts show which answers a refusal replaces: the second and third change,
    // the first stays.
    bargain->_textsToChangeForLessOffer = {TextObj("A0", "Hmm."), TextObj("A1", "Deal!"), TextObj("A2", "Take it.")};
    bargain->_conversationToBuyBargain = Bubbles(3);
    Frames(1);
    // The handlers capture this, while the events are static and outlive the fixture.
    // DealerTest::SetUp empties both events before the next test, so no handler of a finished test
    // is called there.
    BargainManager::BuyCarEvent.Add([this] { ++bought; });
    BargainManager::DontBuyCarEvent.Add([this] { ++left; });
  }
  // Level, price and cash come first because opening the panel fills countToBargain from the
  // level: level 3 gives three offers.
  void Open(int level, int asked, int cash) {
    GameConstants::BargainLevel = level;
    BargainManager::CarPriceToBargain = asked;
    SetCash(cash);
    bargain->BargainOnPriceToBuy();
  }
  void Type(const std::string& text) {
    bargain->_bargainPriceText->text = text;
    bargain->UpdatePriceToBuy();
  }
  // Calls the panel's method directly instead of pressing the offer button, so a disabled button
  // does not stop it and the method's own checks are what the tests see.
  void Offer(const std::string& text) {
    Type(text);
    bargain->ShowBargainConversation();
  }
  // Three bubbles mean four waits, and the hold after an acceptance makes five. Each wait ends on
  // a frame boundary and can run up to a frame late, hence the five extra frames.
  static float AcceptSeconds() {
    return ConversationBubbles::TotalSeconds(3, BargainManager::kAcceptFirstWait, BargainManager::kStep) +
           BargainManager::kAcceptHold + 5 * kFrame;
  }
  static float RefuseSeconds() {
    return ConversationBubbles::TotalSeconds(3, BargainManager::kRefuseFirstWait, BargainManager::kStep) + 5 * kFrame;
  }
  eng::Ref<SalePurchaseManager> controller;
  eng::Ref<BargainManager> bargain;
  int bought = 0, left = 0;
};

TEST_F(BargainFlowTest, AcceptedOfferBuysAtTheOffer) {
  Open(3, 5000, 10000);
  EXPECT_TRUE(Active(bargain->_bargainPanel));
  EXPECT_FALSE(Active(bargain->_objectsToHide[0]));
  EXPECT_EQ(bargain->countToBargain, 3);
  Offer("4700");
  EXPECT_EQ(bargain->countToBargain, 2);
  EXPECT_EQ(bargain->_priceTextToChangeToBuy->text,
            "The price is high,Can you lower it to <b><color=yellow>4700$</color></b>? Dollers.");
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  // Stops about 0.2 s before the nominal end, since 5 of the 60 frames in a second are slack
  // within the 0.3 s. The next 0.4 s then crosses the end, which shows that the purchase waits for
  // the whole exchange.
  Seconds(AcceptSeconds() - 0.3f);
  EXPECT_EQ(bought, 0);
  Seconds(0.4f);
  EXPECT_EQ(bought, 1);
  // The agreed price replaces the asked one in the static, where the seller reads what to charge.
  EXPECT_EQ(BargainManager::CarPriceToBargain, 4700);
  EXPECT_FALSE(Active(bargain->_bargainPanel));
  EXPECT_TRUE(Active(bargain->_bargainBg));
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[1]->text, "Deal!");
}

TEST_F(BargainFlowTest, RefusalChangesTheAnswersAndLeavesOffers) {
  Open(3, 5000, 10000);
  // One below the level 3 limit of 4700, so it is refused but still uses up an offer.
  Offer("4699");
  EXPECT_EQ(bargain->countToBargain, 2);
  Seconds(RefuseSeconds());
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[0]->text, "Hmm.");
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[1]->text, BargainManager::kRefusal1);
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[2]->text, BargainManager::kRefusal2);
  EXPECT_TRUE(Interactable(bargain->_bargainBtnToSetPrice));
  // The next offer shows the editor's answers again.
  Offer("4800");
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[1]->text, "Deal!");
  // No frame has run since the new offer, so the bubbles must return to their rest position at
  // once.
  for (const auto& t : bargain->_conversationToBuyBargain) EXPECT_FLOAT_EQ(t->localPosition().x, 600.f);
}

TEST_F(BargainFlowTest, OffersRunOutExceptAtLevelSeven) {
  Open(1, 5000, 10000);
  Offer("4000");
  Seconds(RefuseSeconds());
  EXPECT_EQ(bargain->countToBargain, 0);
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  // 4950 is above the level 1 limit of 4900 and would be accepted, so the missing offer is the one
  // reason nothing is bought.
  Type("4950");
  bargain->ShowBargainConversation();  // no offers left: ignored
  Seconds(AcceptSeconds());
  EXPECT_EQ(bought, 0);

  bargain->DontBuy();
  EXPECT_EQ(left, 1);
  Open(7, 5000, 10000);
  // Ten refusals are more than the seven offers a normal countdown would allow.
  for (int i = 0; i < 10; ++i) {
    Offer("1000");
    Seconds(RefuseSeconds());
  }
  EXPECT_EQ(bargain->countToBargain, 7);
  EXPECT_TRUE(Interactable(bargain->_bargainBtnToSetPrice));
}

// The cash check comes before the offer is counted. 4700 would be accepted, but 4600 in cash
// cannot cover even the lowest price, so the cash panel opens and the exchange never starts.
TEST_F(BargainFlowTest, TooLittleCashForTheLowestPriceUsesNoOffer) {
  Open(3, 5000, 4600);
  Offer("4700");
  EXPECT_TRUE(Active(controller->_rewrdPanelOnBuy));
  EXPECT_EQ(bargain->countToBargain, 3);
  EXPECT_FALSE(Active(bargain->_conversationBargainTextPanel));
  Seconds(AcceptSeconds());
  EXPECT_EQ(bought, 0);
}

TEST_F(BargainFlowTest, OffersThatAreNotConsideredChangeNothing) {
  Open(3, 5000, 10000);
  Type("");
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  Type("-10");
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  Offer("5001");  // above the asked price
  EXPECT_EQ(bargain->countToBargain, 3);
  Type("4800");
  EXPECT_TRUE(Interactable(bargain->_bargainBtnToSetPrice));
  Type("48OO");  // not a number: refused, the last offer kept
  EXPECT_TRUE(bargain->offerRefused);
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  EXPECT_FLOAT_EQ(bargain->bargainPriceToBuy, 4800.f);
  // bargainPriceToBuy still holds the valid 4800, so offerRefused has to block the conversation;
  // otherwise the old offer would be made in place of the mistyped one.
  bargain->ShowBargainConversation();
  EXPECT_EQ(bargain->countToBargain, 3);
}

TEST_F(BargainFlowTest, LeavingDuringAnAcceptanceBuysNothing) {
  Open(3, 5000, 10000);
  Offer("4900");
  // Half a second is inside the exchange, so the acceptance is still pending when the player
  // leaves. Running its full length afterwards shows that leaving cancels it.
  Seconds(0.5f);
  bargain->DontBuy();
  Seconds(AcceptSeconds());
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(left, 1);
}

TEST_F(BargainFlowTest, WithoutASkillPageNoOffersAreMade) {
  Open(0, 5000, 10000);
  // Paying the full price would be accepted at any level, so it is the offer count of 0 that keeps
  // the exchange closed.
  Offer("5000");
  EXPECT_FALSE(Active(bargain->_conversationBargainTextPanel));
}

// A roadside seller and the bargaining panel together, through the controller.
class SellerFlowTest : public BargainFlowTest {
 protected:
  void SetUp() override {
    BargainFlowTest::SetUp();
    // The counting handlers of the base fixture go away so that the seller's subscriptions are the
    // only ones and Count() reads 0 or 1.
    BargainManager::BuyCarEvent.RemoveAll();
    BargainManager::DontBuyCarEvent.RemoveAll();
    controller->conversationsToBuyParent = Obj("BuyParent", false);
    controller->driver = Obj("Driver");
    controller->driverCanvasControls = Obj("Controls");
    controller->drivingControls = Obj("DrivingControls", false);
    seller = Obj("Seller")->AddComponent<ConversationManager>();
    seller->_conversations = Bubbles(2);
    seller->_buttons = {ButtonObj("Buy"), ButtonObj("Decline")};
    seller->_priceText = TextObj("Pitch");
    seller->_buttonConversation = ButtonObj("Talk");
    seller->_dealer = Obj("SellerFigure");
    seller->_priceOnRecord = TextObj("RecordPrice");
    seller->_vehiclePrice = 5000.f;
    seller->_brand = "Brando";
    seller->_year = "2009";
    seller->_model = "X5";
    seller->_km = "120000";
    car = Obj("Car");
    player = Player();
    Frames(1);
  }
  // A failed ASSERT_TRUE returns from this helper only, and the test body carries on after it.
  void TalkTo() {
    seller->OnTriggerEnter(*player);
    ASSERT_TRUE(Press(seller->_buttonConversation));
  }
  eng::Ref<ConversationManager> seller;
  eng::SceneObject* car = nullptr;
  eng::Collider* player = nullptr;
};

TEST_F(SellerFlowTest, BuyingAtTheAskedPriceNeedsExactlyThatCash) {
  SetCash(4999);
  TalkTo();
  EXPECT_EQ(seller->_priceText->text,
            "Trust me, you need to buy this car! And the Price? Only <b><color=yellow>5000$</color></b>! Where will you "
            "find a deal like this.");
  EXPECT_EQ(seller->_priceOnRecord->text, "Price:5000$");
  EXPECT_EQ(BargainManager::CarPriceToBargain, 5000);
  seller->BuyCar();
  EXPECT_TRUE(Active(controller->_rewrdPanelOnBuy));
  EXPECT_TRUE(seller->gameObject().activeSelf());  // the conversation stays open
  EXPECT_EQ(Cash(), 4999);

  SetCash(5000);
  seller->BuyCar();
  EXPECT_EQ(Cash(), 0);
  EXPECT_FALSE(seller->gameObject().activeSelf());
  EXPECT_FALSE(Active(controller->driver));
  EXPECT_TRUE(Active(controller->drivingControls));
  EXPECT_EQ(Store().GetString(game::PlayerPrefsHandler::BrandTitle), "Brando");
  EXPECT_EQ(Store().GetString(game::PlayerPrefsHandler::Kilometer), "120000");
  // Two attempts but one request: the try with 4999 in cash asks for no ad.
  EXPECT_EQ(Requests("BuyCar"), 1);
  EXPECT_EQ(BargainManager::BuyCarEvent.Count(), 0u);  // unsubscribed
}

TEST_F(SellerFlowTest, BargainedPurchaseCostsTheOffer) {
  SetCash(10000);
  TalkTo();
  Open(3, BargainManager::CarPriceToBargain, 10000);
  // 4700.9 clears the limit of 4700 and is then cut to 4700, which is what the seller takes from
  // the cash.
  Offer("4700.9");
  Seconds(AcceptSeconds());
  EXPECT_EQ(Cash(), 10000 - 4700);
  EXPECT_FALSE(seller->gameObject().activeSelf());
}

TEST_F(SellerFlowTest, CashShortAfterAnAcceptedOfferLeavesTheSellerUsable) {
  // The seller's own buttons stand in for the controls the panel hides.
  bargain->_objectsToHide = seller->_buttons;
  TalkTo();
  Seconds(2.f);
  Open(3, BargainManager::CarPriceToBargain, 4800);
  SetCash(4800);
  // 4800 in cash is below the offer but covers the lowest price of 4700, so the offer goes ahead.
  // The cash has to drop after this line, or the check before the exchange would stop it and the
  // seller would never be asked to charge.
  Offer("4850");
  EXPECT_FALSE(Active(seller->_buttons[0]));
  SetCash(4000);  // spent elsewhere meanwhile
  Seconds(AcceptSeconds());
  EXPECT_TRUE(Active(controller->_rewrdPanelOnBuy));
  EXPECT_TRUE(seller->gameObject().activeSelf());
  EXPECT_TRUE(Active(seller->_buttons[0]));
  EXPECT_TRUE(Active(seller->_buttons[1]));
  EXPECT_EQ(Cash(), 4000);
}

TEST_F(SellerFlowTest, LeavingTheBargainClosesTheSellerConversation) {
  TalkTo();
  Seconds(2.f);
  EXPECT_TRUE(Active(controller->conversationsToBuyParent));
  Open(3, BargainManager::CarPriceToBargain, 10000);
  // The panel only raises its leave event; the seller reacts by closing the conversation, giving
  // the controls back and unsubscribing from both events.
  bargain->DontBuy();
  EXPECT_FALSE(Active(controller->conversationsToBuyParent));
  EXPECT_TRUE(Active(controller->driverCanvasControls));
  EXPECT_EQ(BargainManager::BuyCarEvent.Count(), 0u);
  EXPECT_EQ(BargainManager::DontBuyCarEvent.Count(), 0u);
  // Talking twice subscribes once: one accepted offer buys one car.
  TalkTo();
  TalkTo();
  EXPECT_EQ(BargainManager::BuyCarEvent.Count(), 1u);
}

}  // namespace
}  // namespace dealerb
