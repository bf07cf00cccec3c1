/*
 * Runs the food stand through a whole visit: the trigger opens the menu, an order takes cash and
 * starts a timed serving, the eating scene follows, and a retry panel leads back to the menu. The
 * price and placement rules are checked as static calls, without a scene. One fixture wires a
 * stand by hand, while the last test lets the page builder wire it and presses the built buttons.
 * Prices and label objects are in place before the first frame, because the stand fills its labels
 * then. A short check of the bed's sleep scene sits in between.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/dealership/Cafeteria.h"
#include "game/dealership/Sleeping.h"
#include "tests/game/dealership/BuyerTestSupport.h"

namespace dealerb {
namespace {

using game::Cafeteria;

TEST(FoodRules, DishesPricesAndPlacements) {
  struct Case {
    int deal;
    int price;
    const char* placement;
  };
  // Deals are numbered from 1 to 3. The numbers 0 and 4 sit just outside that range and give price
  // 0 instead of failing.
  const Case cases[] = {{1, 50, "Order_Burger"}, {2, 80, "Order_Pizza"}, {3, 30, "Order_Taco"}, {0, 0, ""}, {4, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cafeteria::PriceOf(c.deal, 50, 80, 30), c.price) << c.deal;
    EXPECT_EQ(Cafeteria::OrderPlacement(c.deal), c.placement) << c.deal;
  }
  EXPECT_FLOAT_EQ(Cafeteria::SecondsToCutScene(), 5.5f);
}

// The food stand with prices 50, 80 and 30.
class FoodStandTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    stand = Obj("Stand")->AddComponent<Cafeteria>();
    stand->eatingCutScene = Obj("CutScene", false);
    stand->counterCam = Obj("CounterCam", false);
    stand->_mainCamera = Obj("MainCam");
    stand->foodMenu = Obj("Menu", false);
    // Both trays are made without the false that the menu and panels get, so finding them hidden
    // after the first frame shows that the stand itself put them away.
    stand->trayInHand = Obj("TrayHand");
    stand->trayOnCounter = Obj("TrayCounter");
    stand->blackScreen = Obj("Black", false);
    // The three lists run in parallel and count from 0, so deal n uses entry n - 1: the taco, deal
    // 3, is entry 2 in the hand, counter and table lists.
    for (int i = 0; i < 3; ++i) {
      stand->DealsInTrayHand.push_back(Obj("Hand" + std::to_string(i), false));
      stand->DealsInTrayCounter.push_back(Obj("Counter" + std::to_string(i), false));
      stand->DealsInTrayOnTable.push_back(Obj("Table" + std::to_string(i), false));
    }
    stand->deal1 = 50;
    stand->deal2 = 80;
    stand->deal3 = 30;
    stand->burgerPricetext = TextObj("BurgerPrice");
    stand->pizzaPricetext = TextObj("PizzaPrice");
    stand->tacoPricetext = TextObj("TacoPrice");
    auto* anim = Obj("Bartender")->AddComponent<eng::Animator>();
    // The serving state is read back through this parameter, so it is declared before any order
    // can set it.
    anim->AddParameter("IsServing", eng::AnimatorParameterType::Bool);
    stand->bartenderAnim = anim;
    stand->_tryAgainPanel = Obj("TryAgain", false);
    stand->_rewardPanel = Obj("Reward", false);
    stand->_currency = TextObj("Cash");
    player = Player();
  }
  eng::Ref<Cafeteria> stand;
  eng::Collider* player = nullptr;
};

TEST_F(FoodStandTest, StartShowsPricesAndCash) {
  SetCash(1234);
  Frames(1);
  EXPECT_EQ(stand->burgerPricetext->text, "50$");
  EXPECT_EQ(stand->pizzaPricetext->text, "80$");
  EXPECT_EQ(stand->tacoPricetext->text, "30$");
  EXPECT_EQ(stand->_currency->text, "1234");
  EXPECT_FALSE(Active(stand->trayInHand));
  EXPECT_FALSE(Active(stand->trayOnCounter));
  // Cash earned elsewhere while the stand waited shows when its menu opens.
  SetCash(4321);
  // The cash label is written at the first frame and again on entry. Without the second write it
  // would still read 1234 here.
  stand->OnTriggerEnter(*player);
  EXPECT_EQ(stand->_currency->text, "4321");
}

TEST_F(FoodStandTest, TacoWithExactCashIsServedAndEaten) {
  // Cash equal to the price is the lowest amount that buys: 30 - 30 leaves 0.
  SetCash(30);
  Frames(1);
  stand->OnTriggerEnter(*player);
  EXPECT_TRUE(Active(stand->foodMenu));
  stand->Taco();
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(stand->_currency->text, "0");
  EXPECT_EQ(Requests("Order_Taco"), 1);
  EXPECT_TRUE(stand->haveBought);
  EXPECT_TRUE(Active(stand->DealsInTrayHand[2]));
  EXPECT_FALSE(Active(stand->DealsInTrayHand[0]));
  EXPECT_TRUE(stand->bartenderAnim->GetBool("IsServing"));
  EXPECT_TRUE(Active(stand->blackScreen));
  EXPECT_FALSE(Active(stand->foodMenu));
  EXPECT_FALSE(Active(stand->_mainCamera));

  // The waits add up from the order: 1.1, 2.1, 3.6 and 5.6 seconds. Changing one wait shifts the
  // later checks too.
  Seconds(1.1f);
  EXPECT_FALSE(Active(stand->blackScreen));
  Seconds(1.f);  // 2.1 s
  EXPECT_FALSE(stand->bartenderAnim->GetBool("IsServing"));
  EXPECT_TRUE(Active(stand->trayInHand));
  Seconds(1.5f);  // 3.6 s
  EXPECT_FALSE(Active(stand->trayInHand));
  EXPECT_TRUE(Active(stand->DealsInTrayCounter[2]));
  // At 3.6 seconds the food is on the counter, but the scene is not due until 5.5 seconds.
  EXPECT_FALSE(Active(stand->eatingCutScene));
  Seconds(2.f);  // 5.6 s
  EXPECT_TRUE(Active(stand->eatingCutScene));
  EXPECT_FALSE(Active(stand->counterCam));

  stand->OnTriggerEnter(*player);  // an order is in progress: no menu
  EXPECT_FALSE(Active(stand->foodMenu));
  // The bought deal goes on the table while the order is still open; the next call closes the
  // order and clears the table again.
  stand->CheckPurchasedDeal();
  EXPECT_TRUE(Active(stand->DealsInTrayOnTable[2]));
  stand->CanEatAgian();
  EXPECT_FALSE(stand->haveBought);
  EXPECT_FALSE(Active(stand->DealsInTrayOnTable[2]));
  EXPECT_FALSE(Active(stand->eatingCutScene));
  EXPECT_TRUE(Active(stand->_tryAgainPanel));
  EXPECT_TRUE(Active(stand->_mainCamera));
}

TEST_F(FoodStandTest, OrderingAgainChargesAgain) {
  SetCash(200);
  Frames(1);
  stand->Pizza();
  // Waits 5.6 seconds, just past the cut scene's start, so the first order's timed steps are over
  // before the retry.
  Seconds(Cafeteria::SecondsToCutScene() + 0.1f);
  stand->CanEatAgian();
  stand->EatAgian();
  EXPECT_TRUE(Active(stand->foodMenu));
  EXPECT_FALSE(Active(stand->_tryAgainPanel));
  stand->Pizza();
  // Two pizzas at 80 each: 200 - 80 - 80 = 40.
  EXPECT_EQ(Cash(), 40);
}

TEST_F(FoodStandTest, ShortOfCashOffersTheFreeCoins) {
  // One short of the pizza's 80, so the order is refused with no charge and no placement request.
  SetCash(79);
  Frames(1);
  stand->Pizza();
  EXPECT_TRUE(Active(stand->_rewardPanel));
  EXPECT_FALSE(stand->haveBought);
  EXPECT_EQ(Cash(), 79);
  EXPECT_EQ(Requests("Order_Pizza"), 0);
  stand->CallForRewarded();
  Frames(5);
  EXPECT_EQ(Requests("_FreeCoins"), 1);
}

// Nothing is ordered here, so coming back opens the menu again, unlike an entry during an order.
TEST_F(FoodStandTest, LeavingClosesTheMenu) {
  Frames(1);
  stand->OnTriggerEnter(*player);
  EXPECT_TRUE(Active(stand->foodMenu));
  stand->OnTriggerExit(*player);
  EXPECT_FALSE(Active(stand->foodMenu));
  stand->OnTriggerEnter(*player);
  EXPECT_TRUE(Active(stand->foodMenu));
}

TEST_F(DealerTest, BedSleepsAndAsksForItsInterstitial) {
  auto* bed = Obj("Bed")->AddComponent<game::Sleeping>();
  bed->sleepingScene = Obj("Sleep", false);
  eng::Collider* player = Player();
  bed->OnTriggerEnter(*player);
  EXPECT_TRUE(Active(bed->sleepingScene));
  bed->Awaken();
  EXPECT_FALSE(Active(bed->sleepingScene));
  EXPECT_EQ(Requests("SleepComplete"), 1);
}

}  // namespace
}  // namespace dealerb

#include "game/core/UiBuilder.h"
#include "game/dealership/DealerPages.h"

namespace dealerb {
namespace {

TEST_F(DealerTest, BuiltFoodMenuOrdersThroughItsButtons) {
  auto* stand = Obj("Stand")->AddComponent<game::Cafeteria>();
  stand->deal1 = 50;
  stand->deal2 = 80;
  stand->deal3 = 30;
  // The builder creates the texts and panels the stand writes to, so it runs before the first
  // frame.
  game::DealerPages::FoodStandPanels(game::UiBuilder::Canvas("Canvas", 3), *stand);
  SetCash(60);
  Frames(1);
  EXPECT_EQ(stand->pizzaPricetext->text, "80$");
  EXPECT_EQ(stand->_currency->text, "60");
  stand->OnTriggerEnter(*Player());
  ASSERT_TRUE(Active(stand->foodMenu));
  eng::Transform* pizza = stand->foodMenu->transform().Find("PizzaButton");
  ASSERT_NE(pizza, nullptr);
  // With 60 in cash the pizza at 80 is refused. The menu's buttons still work afterwards, so the
  // burger can be bought and leaves 60 - 50 = 10.
  ASSERT_TRUE(Press(&pizza->gameObject()));
  EXPECT_TRUE(Active(stand->_rewardPanel));
  EXPECT_EQ(Cash(), 60);
  eng::Transform* burger = stand->foodMenu->transform().Find("BurgerButton");
  ASSERT_NE(burger, nullptr);
  ASSERT_TRUE(Press(&burger->gameObject()));
  EXPECT_EQ(Cash(), 10);
  EXPECT_TRUE(stand->haveBought);
}

}  // namespace
}  // namespace dealerb
