// The dealership's screens wired to the controller: a player's taps from
// the computer's main page to a listed car, through the real controls.
#include "engine/ui/UiSystem.h"
#include "game/dealership/DealershipPanels.h"
#include "tests/game/dealership/ControllerTestSupport.h"

namespace {

using dealertest::DealerTest;
using game::SalePurchaseManager;

const std::string kPanelsScene = "DealerPanelsTest";

class ListingPanelsTest : public DealerTest {
 protected:
  static void SetUpTestSuite() {
    DealerTest::SetUpTestSuite();
    eng::SceneManager::Register(kPanelsScene, [](eng::Scene& s) {
      game::DealershipPanels::Build(*dealertest::BuildDealerObjects(s));
    });
  }
  void SetUp() override {
    DealerTest::SetUp();
    ui.SetScreenSize({1920, 1080});
    eng::Engine::AddSystem(&ui);
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&ui);
    DealerTest::TearDown();
  }
  SalePurchaseManager& Panels(int cash) {
    Store().SetInt(game::PlayerPrefsHandler::money, cash);
    Store().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
    eng::SceneManager::LoadScene(kPanelsScene);
    Frames(2);
    return *SalePurchaseManager::Instance;
  }
  ::testing::AssertionResult Tap(const std::string& name) {
    ui.PrepareFrame();
    for (eng::Button* b : eng::SceneObject::FindObjectsOfType<eng::Button>(true))
      if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
        const eng::ClickResult r = ui.TryClick(*b);
        if (!r) return ::testing::AssertionFailure() << name << ": " << r.why;
        Frames(1);
        return ::testing::AssertionSuccess();
      }
    return ::testing::AssertionFailure() << "no button " << name;
  }
  // Types into a field and leaves it, as a player does.
  static void Type(eng::InputField& field, const std::string& text) {
    field.ActivateInputField();
    field.TypeText(text);
    field.DeactivateInputField();
  }
  eng::UiSystem ui;
};

// A player with no letters to type (a gamepad) leaves the title empty: the
// car's own name stands in, and the price opens as after a typed title.
TEST_F(ListingPanelsTest, AnEmptyTitleTakesTheCarsName) {
  SalePurchaseManager& m = Panels(10000);
  m.BuyVehicle(4000, dealertest::MakeCar("Coupe", {0.f, 0.f, 0.f}));
  Frames(1);
  m.ShowMainPage();
  ASSERT_TRUE(Tap("UpdatePageBtn"));
  Seconds(1.2f);
  ASSERT_FALSE(m._priceInputField->interactable);
  Type(*m._postTitleInputField, "   ");
  const std::string stored = Store().GetString(game::PlayerPrefsHandler::Post_Title, "");
  EXPECT_GE(stored.size(), 2u);
  EXPECT_EQ(m._postTitleInputField->text, stored);
  EXPECT_TRUE(m._priceInputField->interactable);
  Type(*m._postTitleInputField, "x");  // one letter typed is still too short, and keeps what was stored
  EXPECT_EQ(Store().GetString(game::PlayerPrefsHandler::Post_Title, ""), stored);
}

TEST_F(ListingPanelsTest, FromTheComputerToAListedCar) {
  SalePurchaseManager& m = Panels(10000);
  EXPECT_EQ(m._currency->text, "10000");
  m.BuyVehicle(4000, dealertest::MakeCar("Coupe", {0.f, 0.f, 0.f}));
  Frames(1);
  m.ShowMainPage();  // the character reached the computer
  ASSERT_TRUE(Tap("UpdatePageBtn"));
  Seconds(1.2f);
  ASSERT_TRUE(Active(m._updatePage));
  ASSERT_EQ(m._fixPriceTexts.size(), 3u);
  ASSERT_TRUE(m._fixPriceTexts[1]);
  EXPECT_EQ(m._fixPriceTexts[1]->text, "6000.0 $");
  Type(*m._postTitleInputField, "Fast & <i>clean</i>");
  EXPECT_EQ(Store().GetString(game::PlayerPrefsHandler::Post_Title, ""), "Fast & <i>clean</i>");
  EXPECT_TRUE(m._priceInputField->interactable);
  Type(*m._priceInputField, "9000");  // above twice the purchase: refused
  EXPECT_FALSE(Active(m._putOnSaleBtn));
  Type(*m._priceInputField, "7500");
  EXPECT_EQ(m._priceInputField->text, "7500");
  ASSERT_TRUE(Active(m._putOnSaleBtn));
  ASSERT_TRUE(Tap("PutOnSaleBtn"));
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::Car_Sell, 0), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat(game::PlayerPrefsHandler::Car_ForSalePrice, 0.f), 7500.f);
  EXPECT_TRUE(m.buyerCalled);
  EXPECT_FALSE(Active(m._updatePage));
}

// "Put on sale" follows the price as it is typed, before the edit ends; a
// tap on it ends the edit, which confirms the typed price before the listing.
TEST_F(ListingPanelsTest, PutOnSaleFollowsThePriceWhileItIsTyped) {
  SalePurchaseManager& m = Panels(10000);
  m.BuyVehicle(4000, dealertest::MakeCar("Coupe", {0.f, 0.f, 0.f}));
  Frames(1);
  m.ShowMainPage();
  ASSERT_TRUE(Tap("UpdatePageBtn"));
  Seconds(1.2f);
  Type(*m._postTitleInputField, "Tidy coupe");
  eng::InputField& price = *m._priceInputField;
  price.ActivateInputField();
  struct Step {
    const char* typed;
    bool shown;
  };
  // Typed one character at a time: 7, 75, 750, 7500 (accepted), 75000 (over twice the price paid).
  const Step steps[] = {{"7", true}, {"5", true}, {"0", true}, {"0", true}, {"0", false}};
  for (const Step& s : steps) {
    price.TypeText(s.typed);
    EXPECT_EQ(Active(m._putOnSaleBtn), s.shown) << price.text;
  }
  price.Backspace();
  ASSERT_TRUE(price.isFocused());
  ASSERT_TRUE(Active(m._putOnSaleBtn));
  ASSERT_TRUE(Tap("PutOnSaleBtn"));
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::Car_Sell, 0), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat(game::PlayerPrefsHandler::Car_ForSalePrice, 0.f), 7500.f);
}

TEST_F(ListingPanelsTest, PresetButtonsAndTheModeFeeOnceTheModeIsThere) {
  SalePurchaseManager& m = Panels(9);
  m.BuyVehicle(0, dealertest::MakeCar("Old", {0.f, 0.f, 0.f}));
  m._updatePage->SetActive(true);
  Frames(1);
  ASSERT_TRUE(Tap("FixPriceButton"));
  ASSERT_TRUE(Tap("Preset3"));
  EXPECT_FLOAT_EQ(game::GameConstants::CarPrice, 3000.f);
  EXPECT_EQ(m._priceInputField->text, "3000");
  m._updatePage->SetActive(false);
  m._modesPanel->SetActive(true);
  // A mode this build lacks is locked from the moment the panel shows; once
  // its scene is registered it opens by itself, and takes its fee.
  std::string mode = "Auction";
  for (const char* name : {"Auction", "Parking", "FreeMode", "CarSaleRacing"})
    if (!eng::SceneManager::IsRegistered(name)) {
      mode = name;
      EXPECT_FALSE(Tap("Mode" + mode));
      EXPECT_FALSE(Active(m._rewrdPanelDriver));
      eng::SceneManager::Register(mode, [](eng::Scene& s) { s.CreateObject("ModeStandIn"); });
      Frames(1);
      break;
    }
  ASSERT_TRUE(Tap("Mode" + mode));
  EXPECT_TRUE(Active(m._rewrdPanelDriver));
  EXPECT_EQ(Cash(), 9);
  ASSERT_TRUE(Tap("FreeCoins"));
  Frames(30);
  EXPECT_EQ(Cash(), 1009);
  EXPECT_FALSE(Active(m._rewrdPanelDriver));
}

}  // namespace
