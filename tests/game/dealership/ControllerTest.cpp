// The dealership controller in a test stand-in scene: cash and the mode fee,
// cars in hand, the listing from purchase to sale, pages, pause and restart,
// the neighbours button and the reward panels.
#include "game/modes/CashLabel.h"
#include "tests/game/dealership/ControllerTestSupport.h"

namespace {

using dealertest::DealerTest;
using game::GameConstants;
using game::PlayerPrefsHandler;
using game::SalePurchaseManager;

// Each test gets its own dealership through Dealer and then drives the controller by calling its
// public methods, with no button presses, physics or walking. Buy and List hold the two steps that
// the sale tests share, and a test finishes the road itself with SaleVehicle.
class ControllerTest : public DealerTest {
 protected:
  // This static function hides the one in the base class, so the base is called by hand. Without
  // that call neither test scene would be registered and Dealer would have nothing to load.
  static void SetUpTestSuite() {
    DealerTest::SetUpTestSuite();
    // The restart's spelling reaches the stand-in, as it reaches the real scene.
    eng::SceneManager::RegisterAlias(SalePurchaseManager::kRestartSceneName, dealertest::kDealerScene);
  }
  // Buys a car at `price` and runs a frame.
  static eng::SceneObject* Buy(SalePurchaseManager& m, int price, const std::string& name = "Sedan") {
    // The raw pointer returned here is good only while the car exists. A sale destroys the car it
    // takes, so a test that looks at a car afterwards keeps it in an eng::Ref, which turns false
    // on destruction.
    eng::SceneObject* car = dealertest::MakeCar(name, {5.f, 0.f, 5.f});
    m.BuyVehicle(price, car);
    Frames(1);
    return car;
  }
  // Titles, prices and confirms the car in hand; the buyer is on the way.
  static void List(SalePurchaseManager& m, const std::string& title, const std::string& price) {
    // The title goes first because the price field stays locked until a title has been accepted.
    // UpdatePrice then turns the typed text into the asking price, and only after that is the
    // listing confirmed, so the stored price and the buyer's pitch have a value to use.
    m._postTitleInputField->SetText(title);
    m.UpdatePostTitles();
    m._priceInputField->SetText(price);
    m.UpdatePrice();
    m.CallBuyerAfterPriceSet();
    Frames(1);
  }
};

TEST_F(ControllerTest, StartShowsCashAndNoCar) {
  SalePurchaseManager& m = Dealer(1234);
  EXPECT_EQ(m._currency->text, "1234");
  EXPECT_EQ(m._currencyOnDriving->text, "1234");
  EXPECT_EQ(m._currencySkillPage->text, "1234");
  EXPECT_TRUE(Active(m._dontHaveCarText));
  EXPECT_FALSE(m._priceInputField->interactable);
  EXPECT_TRUE(m._busStop->gameObject().activeSelf());  // nothing listed
  EXPECT_EQ(m.gpsHandler->Target.get(), m._busStop.get());
}

TEST_F(ControllerTest, ModeFeeNeedsTenCashAndAModeThereIs) {
  struct Case { std::string scene; int cash; bool loads; int after; bool cashPanel; };
  // The first three rows sit around the fee of 10: 9 is refused with the cash panel shown, 10 is
  // enough and leaves 0, and 11 leaves 1. The last row has plenty of cash, so its refusal can only
  // come from the scene name, and no cash panel is expected.
  const Case cases[] = {{dealertest::kOtherScene, 9, false, 9, true},
                        {dealertest::kOtherScene, 10, true, 0, false},
                        {dealertest::kOtherScene, 11, true, 1, false},
                        {"NoSuchMode", 100, false, 100, false}};  // not in this build: no fee, no stuck loading screen
  for (const Case& c : cases) {
    // Every row loads the dealership again, since the row before may have ended in another scene
    // with its controller gone.
    SalePurchaseManager& m = Dealer(c.cash);
    m.LoadMode(c.scene);
    EXPECT_EQ(Active(m.loading), c.loads) << c.scene << ", " << c.cash << " cash";
    Frames(60);
    const bool switched = eng::SceneManager::ActiveSceneName() == c.scene;
    EXPECT_EQ(switched, c.loads) << c.scene << ", " << c.cash << " cash";
    EXPECT_EQ(Cash(), c.after) << c.scene << ", " << c.cash << " cash";
    // After a successful switch the controller has been destroyed with its scene and m refers to
    // nothing. The fields are therefore read only in the refused branch, and the other branch
    // looks at the recorded advert requests alone.
    if (!c.loads) {
      EXPECT_EQ(Active(m._rewrdPanelDriver), c.cashPanel) << c.scene;
      EXPECT_TRUE(Active(m.driverCanvasControls)) << c.scene;
    } else {
      EXPECT_EQ(RequestsFor("_Loading_" + c.scene), 1);
    }
    // The request list is shared by all rows, and the two rows that load use the same placement
    // name. Without clearing it the second of them would count 2 instead of 1.
    game::AdsManager::ClearRequests();
  }
}

TEST_F(ControllerTest, LoadingBarAsksForOneInterstitialOncePastHalf) {
  // The load destroys this controller in the middle of the loop. A Ref notices that and ends the
  // loop, where a plain reference would dangle.
  eng::Ref<SalePurchaseManager> m = &Dealer(100);
  m->LoadMode(dealertest::kOtherScene);
  EXPECT_TRUE(Active(m->loading));
  const std::string placement = "_Loading_" + dealertest::kOtherScene;
  bool sawBelowHalf = false;
  for (int i = 0; i < 30 && m; ++i) {  // until the load replaces the dealership
    const float fill = m->loadingBar->fillAmount;
    EXPECT_EQ(m->loadingPer->text, SalePurchaseManager::LoadPercentText(fill));
    // The threshold is strict: a fill of exactly 0.5 still expects no request. Checking on every
    // frame also catches a second request while the bar goes on filling.
    EXPECT_EQ(RequestsFor(placement), fill > 0.5f ? 1 : 0) << "fill " << fill;
    sawBelowHalf = sawBelowHalf || (fill > 0.f && fill <= 0.5f);
    Frames(1);
  }
  // Guards the loop above against passing for nothing. If the bar jumped straight past half, or
  // the scene changed at once, the expectation of no request below half would never have been
  // tried on a moving bar.
  EXPECT_TRUE(sawBelowHalf);
  EXPECT_EQ(RequestsFor(placement), 1);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), dealertest::kOtherScene);
}

TEST_F(ControllerTest, PurchaseFillsTheListingEditor) {
  SalePurchaseManager& m = Dealer(10000);
  Buy(m, 4000);
  // The stored balance drops with the purchase itself, while the label needs its counting time, so
  // the two are checked at different moments.
  EXPECT_EQ(Cash(), 6000);
  Seconds(game::CashLabel::kCountSeconds);  // the label counts down to the balance
  EXPECT_EQ(m._currency->text, "6000");
  EXPECT_EQ(m._vehicleBuyPriceText->text, "4000.0 $");
  EXPECT_EQ(m._vehicleNameText->text, "Sedan");
  // The presets are the purchase price plus 1000, 2000 and 3000, so 4000 gives 5000, 6000 and
  // 7000.
  EXPECT_EQ(m._fixPriceTexts[0]->text, "5000.0 $");
  EXPECT_EQ(m._fixPriceTexts[1]->text, "6000.0 $");
  EXPECT_EQ(m._fixPriceTexts[2]->text, "7000.0 $");
  EXPECT_FLOAT_EQ(GameConstants::CarPriceOnBuy, 4000.f);
  EXPECT_TRUE(Active(m._notOnSaleBtn) && Active(m._record) && Active(m._recordBtns) && Active(m._fixPriceButton));
  EXPECT_FALSE(Active(m._dontHaveCarText));
  EXPECT_TRUE(m._postTitleInputField->interactable);
  EXPECT_EQ(m.gpsHandler->Target.get(), m._homePosition.get());
  EXPECT_TRUE(m._homePosition->gameObject().activeSelf());
  EXPECT_EQ(RequestsFor("BuyCar"), 1);
}

TEST_F(ControllerTest, SecondPresetListsTwoThousandAbove) {
  SalePurchaseManager& m = Dealer(10000);
  Buy(m, 4000);
  m.ShowFixPricePanel();
  EXPECT_TRUE(Active(m._fixPricePanel));
  // Presets are numbered from 1, while the text array starts at 0: SetPrice(2) matches
  // _fixPriceTexts[1], 4000 + 2000 = 6000.
  m.SetPrice(2);
  EXPECT_FLOAT_EQ(GameConstants::CarPrice, 6000.f);
  EXPECT_EQ(m._priceInputField->text, "6000");
  EXPECT_TRUE(Active(m._putOnSaleBtn));
  EXPECT_FALSE(Active(m._fixPricePanel));
  // A marker no price could produce, so the check below can tell an untouched input from one
  // rewritten with the same number.
  m._priceInputField->text = "x";
  m.SetPrice(7);  // not a preset: the asking price falls back to the purchase price, the input stays
  EXPECT_FLOAT_EQ(GameConstants::CarPrice, 4000.f);
  EXPECT_EQ(m._priceInputField->text, "x");
}

TEST_F(ControllerTest, TitlesAndTypedPrices) {
  SalePurchaseManager& m = Dealer(10000);
  Buy(m, 4000);
  m._postTitleInputField->SetText("A");
  m.UpdatePostTitles();
  // A title of one character is refused: nothing is stored and the price field stays locked.
  EXPECT_FALSE(Store().HasKey(PlayerPrefsHandler::Post_Title));
  EXPECT_FALSE(m._priceInputField->interactable);
  EXPECT_TRUE(Active(m._priceHighlighter));  // the first-listing hint moves on anyway
  m._postTitleInputField->SetText("<b>Mint</b>");
  m.UpdatePostTitles();
  // The store keeps the title exactly as typed and only the label gets the escaped form. Escaping
  // before storing would escape it a second time when the listing is restored.
  EXPECT_EQ(Store().GetString(PlayerPrefsHandler::Post_Title, ""), "<b>Mint</b>");
  EXPECT_EQ(m._postTitleOnWebPage->text, eng::RichText::Escape("<b>Mint</b>"));
  EXPECT_TRUE(m._priceInputField->interactable);
  EXPECT_EQ(m._postTitleInputField->characterLimit, 40);

  struct Case { std::string typed; bool shown; float price; bool refused; };
  // The order of the rows matters, because a refused text leaves the asking price of the row
  // before it. The upper limit is twice the purchase price and is itself excluded: for 4000, 7999
  // can be listed and 8000 can't. Both 8000 and 0 are still taken as the asking price with the
  // button hidden, whereas the last two rows are refused outright and keep the 7000.
  const Case cases[] = {
      {"7999", true, 7999.f, false}, {"8000", false, 8000.f, false}, {"0", false, 0.f, false},
      {"7000", true, 7000.f, false}, {"1e9", false, 7000.f, true},   {std::string(50, '9'), false, 7000.f, true},
  };
  for (const Case& c : cases) {
    m._priceInputField->text = c.typed;  // as typed or pasted, past the field's filter
    m.UpdatePrice();
    EXPECT_EQ(Active(m._putOnSaleBtn), c.shown) << c.typed;
    EXPECT_FLOAT_EQ(GameConstants::CarPrice, c.price) << c.typed;
    EXPECT_EQ(m.priceRefused, c.refused) << c.typed;
  }
}

TEST_F(ControllerTest, ListingCallsOneBuyerAndStoresTheListing) {
  SalePurchaseManager& m = Dealer(10000);
  Buy(m, 4000);
  List(m, "Nice car", "7000");
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::Car_Sell, 0), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat(PlayerPrefsHandler::Car_ForSalePrice, 0.f), 7000.f);
  EXPECT_TRUE(m.buyerCalled);
  EXPECT_TRUE(Active(m._buyers[0]));
  EXPECT_EQ(m.buyersCount, 1);
  EXPECT_EQ(m.gpsHandler->Target.get(), m._buyerPosition.get());
  EXPECT_EQ(m._priceOnConversationPage->text, SalePurchaseManager::PitchText("7000"));
  EXPECT_FALSE(Active(m._notOnSaleBtn));
  // Confirming again only updates the price: no second buyer.
  m._priceInputField->SetText("7500");
  m.UpdatePrice();
  m.CallBuyerAfterPriceSet();
  EXPECT_FALSE(Active(m._buyers[1]));
  EXPECT_FLOAT_EQ(Store().GetFloat(PlayerPrefsHandler::Car_ForSalePrice, 0.f), 7500.f);
  Seconds(1.3f);  // the page overlays end with the on-foot controls shown
  EXPECT_FALSE(Active(m._loadingPage));
  EXPECT_TRUE(Active(m.driverCanvasControls));
}

TEST_F(ControllerTest, TwoCarsInHandAndTheSaleTakesTheOldest) {
  SalePurchaseManager& m = Dealer(10000);
  // Both cars are held as Refs, so the end of the test can see which one the sale destroyed.
  eng::Ref<eng::SceneObject> first = Buy(m, 1000, "First");
  eng::Ref<eng::SceneObject> second = Buy(m, 2000, "Second");
  EXPECT_EQ(m.vehiclesInHand.size(), 2u);
  EXPECT_EQ(m._vehicleNameText->text, "Second");  // the texts describe the newest
  EXPECT_EQ(m.carToStunt.get(), second.get());
  List(m, "Two", "3000");
  m.SaleVehicle(2900);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(m.vehiclesInHand.size(), 1u);
  // The 3000 here is the two purchases together, 1000 + 2000, and not the asking price that
  // happens to be the same number. The sale pays the agreed 2900, which makes 9900.
  EXPECT_EQ(Cash(), 10000 - 3000 + 2900);
  EXPECT_FALSE(Store().HasKey(PlayerPrefsHandler::Car_Sell));
  EXPECT_FALSE(Store().HasKey(PlayerPrefsHandler::Car_ForSalePrice));
  // The bus stop returns because nothing is listed any more, even though the second car is still
  // in hand.
  EXPECT_TRUE(m._busStop->gameObject().activeSelf());
  EXPECT_EQ(m._priceInputField->text, "0.0 $");
  EXPECT_EQ(m._postTitleInputField->text, "");
  EXPECT_FALSE(m.buyerCalled);
  EXPECT_EQ(m.recordsList.size(), 1u);
  EXPECT_EQ(RequestsFor("SaleCar"), 1);
}

TEST_F(ControllerTest, FifthRecordMakesTheListScrollable) {
  SalePurchaseManager& m = Dealer(100000);
  for (int i = 1; i <= 5; ++i) {
    Buy(m, 1000);
    List(m, "Car", "1500");
    m.SaleVehicle(1400);
    Frames(1);
    // Sales one to four must leave scrolling off and the fifth turns it on. Five sales also stay
    // below the seventh, which would reload the scene and empty the list.
    EXPECT_EQ(m._recordScrollRect->enabled(), i > 4) << "after sale " << i;
  }
  EXPECT_EQ(m.recordsList.size(), 5u);
}

TEST_F(ControllerTest, SeventhSaleReloadsTheDealership) {
  // The counter is static and outlives scene loads, so starting at 5 makes the first sale here the
  // sixth and the next one the seventh.
  SalePurchaseManager::SoledVehicles = 5;
  SalePurchaseManager& m = Dealer(100000);
  Buy(m, 1000);
  List(m, "Car", "1500");
  m.SaleVehicle(1400);
  Frames(1);
  EXPECT_EQ(SalePurchaseManager::SoledVehicles, 6);
  EXPECT_EQ(RequestsFor("SaleCar"), 1);
  eng::Ref<SalePurchaseManager> before = &m;
  Buy(m, 1000);
  List(m, "Car", "1500");
  m.SaleVehicle(1400);
  // The counter is back at 0 as soon as SaleVehicle returns, before a frame has run, so the
  // reloaded scene starts a new round.
  EXPECT_EQ(SalePurchaseManager::SoledVehicles, 0);
  EXPECT_EQ(RequestsFor("SaleCar"), 1);  // the reload instead of the advert
  EXPECT_FALSE(Store().HasKey(PlayerPrefsHandler::Car_Sell));
  Frames(60);
  // The scene name is the same before and after a reload, so only the death of the old controller
  // proves that one took place.
  EXPECT_FALSE(before);
  ASSERT_TRUE(SalePurchaseManager::Instance);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), dealertest::kDealerScene);
}

TEST_F(ControllerTest, ListingIsRestoredAfterLeavingAndComingBack) {
  {
    SalePurchaseManager& m = Dealer(10000);
    Buy(m, 4000);
    // Buy calls BuyVehicle directly and passes no brand, so the brand is stored by hand for the
    // restored page to show.
    Store().SetString(PlayerPrefsHandler::BrandTitle, "Rover");
    List(m, "Good one", "7000");
  }
  eng::SceneManager::LoadScene(dealertest::kOtherScene);
  Frames(2);
  // Dealer overwrites the stored balance, so the current one is passed back in. A fixed number
  // would lose the 6000 left after the purchase.
  SalePurchaseManager& m = Dealer(Cash());
  EXPECT_FLOAT_EQ(GameConstants::CarPrice, 7000.f);
  EXPECT_EQ(m._priceInputField->text, "7000");
  EXPECT_TRUE(m._priceInputField->interactable);
  EXPECT_EQ(m._postTitleOnWebPage->text, "Good one");
  EXPECT_EQ(m._brandTitle->text, "Rover");
  EXPECT_TRUE(m.buyerCalled);
  EXPECT_TRUE(Active(m._buyers[0]));
  EXPECT_TRUE(Active(m._record));
  EXPECT_FALSE(Active(m._dontHaveCarText));
  EXPECT_FALSE(m._busStop->gameObject().activeSelf());
  EXPECT_EQ(m._priceOnConversationPage->text, SalePurchaseManager::PitchText("7000"));
  // The car was not carried over: the sale destroys nothing and still pays.
  m.SaleVehicle(6900);
  // 10000 - 4000 + 6900 = 12900: the payment doesn't depend on a car object being there.
  EXPECT_EQ(Cash(), 10000 - 4000 + 6900);
}

TEST_F(ControllerTest, PointingHintOncePerInstallation) {
  SalePurchaseManager& m = Dealer();
  m.ShowMainPage();
  EXPECT_TRUE(Active(m._pointingFinger));
  EXPECT_FALSE(Active(m.driverCanvasControls));
  // Hidden by hand, so that the next check shows whether ShowMainPage brings the hint back.
  m._pointingFinger->SetActive(false);
  m.ShowMainPage();
  EXPECT_FALSE(Active(m._pointingFinger));
  SalePurchaseManager& again = Dealer();  // a later visit
  again.ShowMainPage();
  EXPECT_FALSE(Active(again._pointingFinger));
  EXPECT_EQ(Store().GetInt(SalePurchaseManager::kPointFingerKey, 0), 1);
}

TEST_F(ControllerTest, PagesChangeWhenTheOverlayEnds) {
  SalePurchaseManager& m = Dealer();
  m.ShowMainPage();
  m.ShowWebPage();
  EXPECT_FALSE(Active(m._mainPage));
  EXPECT_TRUE(Active(m._loadingPage));
  // The overlay lasts between 1 and 1.2 seconds: the web page must still be hidden at the first
  // mark and shown at the second.
  Seconds(1.f);
  EXPECT_FALSE(Active(m._webPage));
  Seconds(0.2f);
  EXPECT_TRUE(Active(m._webPage));
  EXPECT_FALSE(Active(m._loadingPage));
  // The overlay stands still while the game is paused.
  m.HideWebPage();
  eng::Time::timeScale = 0.f;
  // Two seconds would be more than enough for the overlay if it ran on real time.
  Seconds(2.f);
  EXPECT_FALSE(Active(m._mainPage));
  eng::Time::timeScale = 1.f;
  Seconds(1.2f);
  EXPECT_TRUE(Active(m._mainPage));
}

TEST_F(ControllerTest, RestartWhilePausedReloadsWithTimeAndSound) {
  SalePurchaseManager& m = Dealer();
  eng::Ref<SalePurchaseManager> before = &m;
  m.GamePause();
  EXPECT_EQ(eng::Time::timeScale, 0.f);
  EXPECT_TRUE(eng::AudioListener::pause);
  EXPECT_EQ(RequestsFor("_Pause"), 1);
  m.RestartGame();
  // Time and sound are global and survive a scene load, so RestartGame has to put them back
  // itself. They are checked before any frame runs, which shows that the call does it and not the
  // new scene.
  EXPECT_EQ(eng::Time::timeScale, 1.f);
  EXPECT_FALSE(eng::AudioListener::pause);
  Frames(60);
  EXPECT_FALSE(before);
  EXPECT_TRUE(SalePurchaseManager::Instance);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), dealertest::kDealerScene);
}

TEST_F(ControllerTest, NeighboursInTurnForTenCashEach) {
  SalePurchaseManager& m = Dealer(45);
  // The index starts at -1 and is advanced before use, so the first ride goes to 0, and after the
  // last of the three neighbours it wraps round. The cash goes 45, 35, 25, 15, 5.
  const int expected[] = {0, 1, 2, 0};
  int cash = 45;
  for (int want : expected) {
    eng::Transform* t = m.BusStopAfterTransform();
    cash -= 10;
    EXPECT_EQ(t, m._busStopAfter[static_cast<std::size_t>(want)].get());
    EXPECT_EQ(SalePurchaseManager::positionCount, want);
    EXPECT_EQ(Cash(), cash);
  }
  // With 5 left the ride is refused like every other spend: no move, no charge.
  EXPECT_EQ(m.BusStopAfterTransform(), nullptr);
  EXPECT_EQ(Cash(), 5);
  EXPECT_EQ(SalePurchaseManager::positionCount, 0);
  EXPECT_TRUE(Active(m._rewrdPanelDriver));
}

TEST_F(ControllerTest, ChallengeRewardAndItsDouble) {
  SalePurchaseManager& m = Dealer(0);
  m.ShowRideComplete(1000);
  // The level reward of 1000 and the bonus of 100 are paid as soon as the panel is shown.
  EXPECT_EQ(Cash(), 1100);
  EXPECT_TRUE(Active(m._rideCompletePanel));
  EXPECT_EQ(m._bonusReward->text, "100");
  EXPECT_EQ(m._levelReward->text, "1000");
  EXPECT_EQ(m._doubleReward->text, "2000");
  EXPECT_EQ(RequestsFor("_RaceComplete"), 1);
  // Called directly in place of a watched advert. It adds 1000 to the 1100 already paid.
  m.DoubleRewardGranted();
  EXPECT_EQ(Cash(), 2100);  // the level reward again, not the bonus
  EXPECT_EQ(m._levelReward->text, "2000");
  EXPECT_FALSE(m._doubleRewardBtn->interactable);
  m.ShowRideComplete(2000);
  EXPECT_FALSE(m._doubleRewardBtn->interactable);  // stays spent for the visit
}

TEST_F(ControllerTest, FreeCoinsHideEveryCashPanel) {
  SalePurchaseManager& m = Dealer(0);
  // The loop takes the addresses of the fields, so each panel is switched on through the
  // controller's own reference. All four have to start visible, or the check at the end would hold
  // without anything being hidden.
  for (auto* p : {&m._rewrdPanelDriver, &m._rewrdPanelDriving, &m._rewrdPanelOnBuy, &m._rewrdPanelOnSkillPage})
    (*p)->SetActive(true);
  m.CallForRewarded();
  Frames(30);
  EXPECT_EQ(RequestsFor("_FreeCoins"), 1);
  EXPECT_EQ(Cash(), 1000);
  EXPECT_FALSE(Active(m._rewrdPanelDriver) || Active(m._rewrdPanelDriving) || Active(m._rewrdPanelOnBuy) ||
               Active(m._rewrdPanelOnSkillPage));
}

TEST_F(ControllerTest, FadeClearsOverOneSecond) {
  SalePurchaseManager& m = Dealer();
  m.FadeImageShort(true);
  EXPECT_TRUE(m._fadeImage->gameObject().activeSelf());
  Seconds(0.5f);
  // The tolerance of 0.05 is three frames of a one-second fade, enough for a start that is a frame
  // late.
  EXPECT_NEAR(m._fadeImage->color.a, 0.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_FALSE(m._fadeImage->gameObject().activeSelf());
}

}  // namespace
