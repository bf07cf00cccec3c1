/*
 * Checks the bargaining skill from its rules up to the built page. The static rules give each
 * level's price, texts and discount, and the discount is compared with what the bargaining
 * accepts. On the page a purchase takes two steps: a level is selected, then the unlock button
 * buys it if it is the next one and the cash covers it. A purchase updates the stored level and
 * the shared BargainLevel that the page also sets at its first frame. A shortage opens a cash
 * panel that belongs to the controller, so the page tests create both components.
 */
#include "game/dealership/BargainManager.h"
#include "game/dealership/SkillsManager.h"
#include "tests/game/dealership/BuyerTestSupport.h"

namespace dealerb {
namespace {

using game::GameConstants;
using game::SalePurchaseManager;
using game::SkillsManager;

TEST(SkillRules, PricesAndInterstitialsPerLevel) {
  struct Case {
    int level;
    int price;
    bool interstitial;
    const char* offers;
  };
  const Case cases[] = {
      {2, 1000, false, "2"}, {3, 1500, true, "3"},  {4, 2000, false, "4"},
      {5, 2500, false, "5"}, {6, 3000, true, "6"},  {7, 5000, false, "Unlimited"},
  };
  for (const Case& c : cases) {
    // The second argument is the number of levels on the page. It matters because the last price
    // belongs to the last entry: level 5 costs 2500 on a page of seven but 5000 on a page of five.
    EXPECT_EQ(SkillsManager::PriceFor(c.level, 7, SkillsManager::finalPrice), c.price) << c.level;
    EXPECT_EQ(SkillsManager::AsksForInterstitial(c.level), c.interstitial) << c.level;
    EXPECT_EQ(SkillsManager::OffersText(c.level), c.offers) << c.level;
  }
  EXPECT_FALSE(SkillsManager::AsksForInterstitial(0));
  // A shorter page puts the last price on its last entry.
  EXPECT_EQ(SkillsManager::PriceFor(5, 5, SkillsManager::finalPrice), 5000);
  // The second argument is the level already owned. Only the level right after it qualifies;
  // skipping ahead and choosing the owned level are both refused.
  EXPECT_TRUE(SkillsManager::CanSelect(2, 1));
  EXPECT_FALSE(SkillsManager::CanSelect(3, 1));
  EXPECT_FALSE(SkillsManager::CanSelect(1, 1));
}

// What the page says a level allows is what the bargaining does at that level.
TEST(SkillRules, EachLevelSaysWhatTheBargainingAllows) {
  for (int level = 1; level <= SkillsManager::kUnlimitedLevel; ++level) {
    const int off = SkillsManager::DiscountAllowed(level);
    // Tests both sides of the limit on a price of 10000. At level 3 the discount is 300, so an
    // offer of 9700 is accepted and 9699 is not.
    EXPECT_TRUE(game::BargainManager::Accepts(10000, static_cast<float>(10000 - off), level)) << level;
    EXPECT_FALSE(game::BargainManager::Accepts(10000, static_cast<float>(10000 - off - 1), level)) << level;
    EXPECT_NE(SkillsManager::AllowsText(level).find(std::to_string(off)), std::string::npos) << level;
    EXPECT_NE(SkillsManager::AllowsShort(level).find(std::to_string(off)), std::string::npos) << level;
  }
  EXPECT_EQ(SkillsManager::AllowsText(3), "Level 3: talk a seller down by up to 300, with 3 offers a car");
  EXPECT_EQ(SkillsManager::AllowsText(7), "Level 7: talk a seller down by up to 700, as many offers as you like");
  // Making an offer at the unlimited level leaves the count where it was, so it never runs down.
  EXPECT_EQ(game::BargainManager::OffersAfterOne(SkillsManager::kUnlimitedLevel), SkillsManager::kUnlimitedLevel);
}

// The skills page with seven entries and the controller's cash panel.
class SkillPageTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    controller = Obj("Controller")->AddComponent<SalePurchaseManager>();
    // The page opens this panel when cash is short, though the controller holds it.
    controller->_rewrdPanelOnSkillPage = Obj("CashPanel", false);
    page = Obj("Skills")->AddComponent<SkillsManager>();
    // The four lists are parallel and entry i belongs to level i + 1, so level 2 is found at index
    // 1 in the checks.
    for (int i = 0; i < 7; ++i) {
      const std::string n = std::to_string(i + 1);
      page->_skillLevels.push_back(Obj("Level" + n));
      page->_skillLevelLocks.push_back(Obj("Lock" + n));
      page->_skillLevelPricesTexts.push_back(Obj("Price" + n));
      page->_skillLevelSelected.push_back(Obj("Selected" + n));
    }
    page->_skillPointNumber = TextObj("Point");
    page->_costNumber = TextObj("Cost");
    page->_unlockLevelBtn = Obj("Unlock")->AddComponent<eng::Button>();
  }
  // Selecting comes first because UpdateLevel takes no level and acts on the current selection.
  void Buy(int level) {
    page->LevelToUpgrade(level);
    page->UpdateLevel();
  }
  eng::Ref<SalePurchaseManager> controller;
  eng::Ref<SkillsManager> page;
};

// With no stored level the page falls back to level 1 and passes it on to the bargaining, so a new
// player can bargain at once.
TEST_F(SkillPageTest, NewPlayerOwnsLevelOne) {
  Frames(1);
  EXPECT_EQ(page->skillLevel, 1);
  EXPECT_EQ(GameConstants::BargainLevel, 1);
  EXPECT_EQ(page->_skillPointNumber->text, "1");
  EXPECT_EQ(page->_costNumber->text, "1");
  EXPECT_FALSE(Active(page->_skillLevelLocks[0]));
  EXPECT_TRUE(Active(page->_skillLevelLocks[1]));
  EXPECT_TRUE(Active(page->_skillLevelSelected[0]));
  EXPECT_FALSE(Active(page->_skillLevelSelected[1]));
  EXPECT_FALSE(Interactable(page->_unlockLevelBtn));
}

TEST_F(SkillPageTest, OnlyTheNextLevelCanBeSelected) {
  Frames(1);
  // A level too far ahead can still be looked at: its marker and offer count show, but the unlock
  // stays off.
  page->LevelToUpgrade(3);
  EXPECT_FALSE(Interactable(page->_unlockLevelBtn));
  EXPECT_TRUE(Active(page->_skillLevelSelected[2]));
  EXPECT_EQ(page->_costNumber->text, "3");
  page->LevelToUpgrade(2);
  EXPECT_TRUE(Interactable(page->_unlockLevelBtn));
  EXPECT_EQ(page->PriceToUnlockSkillLevel(), 1000);
  // Ample cash rules out money as the reason the unlock is off; only the skipped level is left.
  SetCash(100000);
  page->LevelToUpgrade(4);  // looked further on: the unlock is off again
  EXPECT_FALSE(Interactable(page->_unlockLevelBtn));
}

TEST_F(SkillPageTest, BuyingNeedsThePriceInCash) {
  // One below the price of level 2. The refusal must leave the level, the cash and the store as
  // they were.
  SetCash(999);
  Frames(1);
  Buy(2);
  EXPECT_TRUE(Active(controller->_rewrdPanelOnSkillPage));
  EXPECT_EQ(page->skillLevel, 1);
  EXPECT_EQ(Cash(), 999);
  EXPECT_FALSE(Store().HasKey(game::PlayerPrefsHandler::SkillLevel));

  SetCash(1000);
  // The selection survives the refusal, so the same level is bought without choosing it again. The
  // exact price of 1000 is enough.
  page->UpdateLevel();
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::SkillLevel), 2);
  EXPECT_EQ(GameConstants::BargainLevel, 2);
  EXPECT_FALSE(Interactable(page->_unlockLevelBtn));
  EXPECT_FALSE(Active(page->_skillLevelLocks[1]));
  EXPECT_FALSE(Active(page->_skillLevelPricesTexts[1]));
  page->UpdateLevel();  // pressed again: nothing more is bought
  EXPECT_EQ(page->skillLevel, 2);
}

TEST_F(SkillPageTest, ClimbingToSevenAsksForInterstitialsAtThreeAndSix) {
  // The total of the six prices, 15000, so each purchase must charge exactly its own price for the
  // last one to succeed and leave 0.
  SetCash(1000 + 1500 + 2000 + 2500 + 3000 + 5000);
  Frames(1);
  for (int level = 2; level <= 7; ++level) Buy(level);
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(page->skillLevel, 7);
  EXPECT_EQ(page->_costNumber->text, "Unlimited");
  EXPECT_EQ(page->_skillPointNumber->text, "7");
  // Six purchases make just two requests, one at level 3 and one at level 6.
  EXPECT_EQ(Requests("_UnlockSkill"), 2);
  EXPECT_EQ(GameConstants::BargainLevel, 7);
}

TEST_F(SkillPageTest, StoredLevelIsRestored) {
  // Stored before the first frame, since that is when the page reads the level.
  Store().SetInt(game::PlayerPrefsHandler::SkillLevel, 4);
  Frames(1);
  EXPECT_EQ(GameConstants::BargainLevel, 4);
  // Owning level 4 opens entries 0 to 3; entry 4, which is level 5, keeps its lock.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Active(page->_skillLevelLocks[i])) << i;
  EXPECT_TRUE(Active(page->_skillLevelLocks[4]));
  EXPECT_TRUE(Active(page->_skillLevelSelected[3]));
}

}  // namespace
}  // namespace dealerb

#include "game/core/UiBuilder.h"
#include "game/dealership/DealerPages.h"

namespace dealerb {
namespace {

TEST_F(DealerTest, BuiltSkillsPageBuysThroughItsButtons) {
  auto* controller = Obj("Controller")->AddComponent<game::SalePurchaseManager>();
  controller->_rewrdPanelOnSkillPage = Obj("CashPanel", false);
  auto* skills = Obj("Skills")->AddComponent<game::SkillsManager>();
  // The builder fills the lists, texts and button that the fixture above sets by hand, so it has
  // to run before the first frame uses them.
  game::DealerPages::SkillsPage(game::UiBuilder::Canvas("Canvas", 3), *skills);
  SetCash(1200);
  Frames(1);
  ASSERT_EQ(skills->_skillLevels.size(), 7u);
  EXPECT_EQ(skills->_skillLevelPricesTexts[6]->GetComponent<eng::Text>()->text, "5000$");
  EXPECT_FALSE(Active(skills->_skillLevelLocks[0]));
  ASSERT_TRUE(Press(skills->_skillLevels[1]));  // level 2
  EXPECT_TRUE(Interactable(skills->_unlockLevelBtn));
  ASSERT_TRUE(Press(&skills->_unlockLevelBtn->gameObject()));
  EXPECT_EQ(skills->skillLevel, 2);
  EXPECT_EQ(Cash(), 200);
  EXPECT_FALSE(Active(skills->_skillLevelLocks[1]));
  ASSERT_TRUE(Press(skills->_skillLevels[2]));  // level 3: 1500, too dear
  // The button can be pressed because level 3 is next in order, whatever the cash. Only the
  // purchase compares the 200 left with 1500, and it opens the cash panel instead.
  ASSERT_TRUE(Press(&skills->_unlockLevelBtn->gameObject()));
  EXPECT_TRUE(Active(controller->_rewrdPanelOnSkillPage));
  EXPECT_EQ(skills->skillLevel, 2);
}

}  // namespace
}  // namespace dealerb
