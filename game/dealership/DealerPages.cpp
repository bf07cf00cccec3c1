/*
 * Lays out the skills page and the food stand's panels and hands the pieces to SkillsManager and
 * Cafeteria. Buttons are bound to those components by type and method name, and the objects that
 * change later are stored in the components' fields. SkillsPage fills four lists that share one
 * index, one place for each level. FoodStandPanels makes four panels that start hidden, so showing
 * one is left to the code that holds its field.
 */
#include "game/dealership/DealerPages.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/Cafeteria.h"
#include "game/dealership/SkillsManager.h"

namespace game {

namespace {
const glm::vec4 kPage = UiBuilder::Color(0x1d2733);
const glm::vec4 kEntry = UiBuilder::Color(0x34495e);
const glm::vec4 kWhite = UiBuilder::Color(0xffffff);
const glm::vec4 kGreen = UiBuilder::Color(0x2e9d4f);
const glm::vec4 kRed = UiBuilder::Color(0xc0392b);
const glm::vec4 kAmber = UiBuilder::Color(0xe6a817);
// Partly see-through, so the level's number still shows under the lock.
const glm::vec4 kLock = UiBuilder::Color(0x000000, 0.6f);

eng::Button* Btn(eng::SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 const std::string& label, glm::vec4 color) {
  return UiBuilder::Button(name, parent, anchor, pos, size, label, color, kWhite);
}
}  // namespace

// The caller keeps the returned page; the component gets the parts inside it. SkillsManager must
// already exist, because the bindings point at its object.
eng::SceneObject* DealerPages::SkillsPage(eng::SceneObject* parent, SkillsManager& skills) {
  eng::SceneObject* page = &UiBuilder::Panel("SkillsPageView", parent, {0.5f, 0.5f}, {0.f, 0.f}, {1700.f, 900.f}, kPage, 30.f,
                                             "rounded")->gameObject();
  // Under the page's own controls (the back button, the cash panel), which were made first.
  page->transform().SetAsFirstSibling();
  UiBuilder::Label("SkillsTitle", page, {0.5f, 1.f}, {0.f, -70.f}, {1200.f, 90.f}, "Seller skills", 56.f, kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  constexpr int kLevels = 7;
  // The loop below appends to these lists, so a second build would otherwise leave the old page's
  // objects in front. Index 0 stands for level 1 in each of the four.
  skills._skillLevels.clear();
  skills._skillLevelLocks.clear();
  skills._skillLevelPricesTexts.clear();
  skills._skillLevelSelected.clear();
  for (int i = 0; i < kLevels; ++i) {
    const int level = i + 1;
    const std::string n = std::to_string(level);
    // Seven entries centred on the page: i = 0 gives -660, i = 3 gives 0 and i = 6 gives 660. A
    // step of 220 with a width of 190 leaves gaps of 30, so a change to kLevels needs new numbers
    // here.
    const float x = -660.f + 220.f * static_cast<float>(i);
    eng::Button* entry = Btn(page, "SkillLevel" + n, {0.5f, 0.5f}, {x, 130.f}, {190.f, 260.f}, n, kEntry);
    // The argument is the level counted from 1, not the list index counted from 0.
    entry->onClick.AddBinding(&skills.gameObject(), "SkillsManager", "LevelToUpgrade", eng::Value(level));
    eng::SceneObject* e = &entry->gameObject();
    eng::SceneObject* selected =
        &UiBuilder::Panel("Selected" + n, e, {0.5f, 0.f}, {0.f, -20.f}, {170.f, 14.f}, kAmber, 7.f, "pill")->gameObject();
    selected->SetActive(false);
    eng::SceneObject* lock = &UiBuilder::Panel("Lock" + n, e, {0.5f, 0.5f}, {0.f, 0.f}, {190.f, 260.f}, kLock, 20.f,
                                               "rounded")->gameObject();
    // The lock is as large as the entry and lies over it. Without this it would catch the taps,
    // and a locked level could not be picked for unlocking.
    UiBuilder::PassTapsThrough(*lock);
    // Made after the lock, so that the price is drawn over the dark cover and can be read on a
    // locked level.
    eng::Text* price = UiBuilder::Label(
        "Price" + n, e, {0.5f, 0.f}, {0.f, 40.f}, {180.f, 50.f},
        std::to_string(SkillsManager::PriceFor(level, kLevels, SkillsManager::finalPrice)) + "$", 30.f, kAmber);
    // What the level allows, under its entry (and its selection mark).
    UiBuilder::Label("Allows" + n, e, {0.5f, 0.f}, {0.f, -80.f}, {200.f, 80.f}, SkillsManager::AllowsShort(level), 28.f,
                     kWhite);
    skills._skillLevels.push_back(e);
    skills._skillLevelLocks.push_back(lock);
    skills._skillLevelPricesTexts.push_back(&price->gameObject());
    skills._skillLevelSelected.push_back(selected);
  }
  UiBuilder::Label("LevelCaption", page, {0.5f, 0.f}, {-420.f, 270.f}, {360.f, 50.f}, "Skill level", 32.f, kWhite);
  skills._skillPointNumber = UiBuilder::Label("SkillPoint", page, {0.5f, 0.f}, {-420.f, 200.f}, {360.f, 80.f}, "1", 60.f,
                                              kWhite, eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("OffersCaption", page, {0.5f, 0.f}, {0.f, 270.f}, {360.f, 50.f}, "Offers", 32.f, kWhite);
  skills._costNumber = UiBuilder::Label("SkillOffers", page, {0.5f, 0.f}, {0.f, 200.f}, {360.f, 80.f}, "1", 60.f, kWhite,
                                        eng::TextAnchor::MiddleCenter, true);
  // Starts with the text for level 1, to agree with the "1" in the level number above.
  skills._allowsText = UiBuilder::Label("SkillAllows", page, {0.5f, 0.f}, {0.f, 90.f}, {1500.f, 70.f},
                                        SkillsManager::AllowsText(1), 34.f, kAmber);
  eng::Button* unlock = Btn(page, "UnlockSkill", {0.5f, 0.f}, {420.f, 210.f}, {360.f, 120.f}, "Unlock", kGreen);
  unlock->onClick.AddBinding(&skills.gameObject(), "SkillsManager", "UpdateLevel");
  // The button starts dead, and nothing in this builder enables it; the component does that
  // through _unlockLevelBtn.
  unlock->interactable = false;
  skills._unlockLevelBtn = unlock;
  return page;
}

// The panels are siblings under the canvas, in the order menu, try again, free coins, black cover.
void DealerPages::FoodStandPanels(eng::SceneObject* canvas, Cafeteria& stand) {
  eng::SceneObject* target = &stand.gameObject();
  // The method is named by text, so a spelling used here has to be the one Cafeteria goes by; the
  // compiler doesn't check it.
  auto bind = [target](eng::Button* b, const char* op) { b->onClick.AddBinding(target, "Cafeteria", op); };

  eng::SceneObject* menu = &UiBuilder::Panel("FoodMenu", canvas, {0.5f, 0.5f}, {0.f, 0.f}, {1300.f, 560.f}, kPage, 30.f,
                                             "rounded")->gameObject();
  // The stand's cash shows with its menu; the dealership's own cash label is always up.
  stand._currency = UiBuilder::Label("FoodCash", menu, {0.f, 1.f}, {170.f, -60.f}, {260.f, 70.f}, "0", 44.f, kAmber,
                                     eng::TextAnchor::MiddleLeft, true);
  UiBuilder::Label("FoodTitle", menu, {0.5f, 1.f}, {0.f, -60.f}, {1000.f, 80.f}, "What will it be?", 52.f, kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  const char* names[] = {"Burger", "Pizza", "Taco"};
  eng::Text* prices[3] = {};
  for (int i = 0; i < 3; ++i) {
    const float x = -400.f + 400.f * static_cast<float>(i);
    eng::Button* b = Btn(menu, std::string(names[i]) + "Button", {0.5f, 0.5f}, {x, -10.f}, {340.f, 240.f}, names[i], kEntry);
    // The dish's name serves three times: as the caption, as the start of the object names and as
    // the Cafeteria method to call. Changing a caption in the array would also change the call.
    bind(b, names[i]);
    prices[i] = UiBuilder::Label(std::string(names[i]) + "Price", menu, {0.5f, 0.5f}, {x, -180.f}, {340.f, 60.f}, "", 40.f,
                                 kAmber);
  }
  // Not hungry after all: the menu closes and the player walks on (walking
  // back into the stand opens it again).
  eng::Button* closeMenu = Btn(menu, "CloseFoodMenu", {1.f, 1.f}, {-130.f, -60.f}, {200.f, 90.f}, "Close", kRed);
  bind(closeMenu, "CloseMenu");
  eng::KeyTarget::Mark(closeMenu, eng::KeyRole::Close);
  // The order follows the names array: burger, pizza, taco. The texts are empty until the prices
  // are written through these fields.
  stand.burgerPricetext = prices[0];
  stand.pizzaPricetext = prices[1];
  stand.tacoPricetext = prices[2];
  menu->SetActive(false);
  stand.foodMenu = menu;

  eng::SceneObject* again = &UiBuilder::Panel("TryAgainPanel", canvas, {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 420.f}, kPage, 30.f,
                                              "rounded")->gameObject();
  UiBuilder::Label("TryAgainTitle", again, {0.5f, 1.f}, {0.f, -70.f}, {900.f, 80.f}, "Still hungry?", 52.f, kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  bind(Btn(again, "EatAgain", {0.5f, 0.f}, {-220.f, 110.f}, {380.f, 120.f}, "Eat again", kGreen), "EatAgian");
  eng::Button* backToWork = Btn(again, "BackToWork", {0.5f, 0.f}, {220.f, 110.f}, {380.f, 120.f}, "Back to work", kAmber);
  bind(backToWork, "StartSalePurchase");
  eng::KeyTarget::Mark(backToWork, eng::KeyRole::Close);
  again->SetActive(false);
  stand._tryAgainPanel = again;

  eng::SceneObject* reward = &UiBuilder::Panel("FreeCoinsPanel", canvas, {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 420.f}, kPage,
                                               30.f, "rounded")->gameObject();
  UiBuilder::Label("FreeCoinsTitle", reward, {0.5f, 1.f}, {0.f, -70.f}, {900.f, 80.f}, "Not enough cash", 52.f, kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  bind(Btn(reward, "FreeCoins", {0.5f, 0.f}, {-220.f, 110.f}, {380.f, 120.f}, "Free 1000", kGreen), "CallForRewarded");
  eng::Button* close = Btn(reward, "CloseFreeCoins", {0.5f, 0.f}, {220.f, 110.f}, {380.f, 120.f}, "Close", kRed);
  // Bound to the panel itself, so closing the offer just hides it and Cafeteria is not called.
  close->onClick.AddBinding(reward, "", "SetActive", eng::Value(false));
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  reward->SetActive(false);
  stand._rewardPanel = reward;

  // Made last, so that it covers the other three panels while it is shown.
  eng::SceneObject* black = &UiBuilder::Panel("BlackScreen", canvas, {0.5f, 0.5f}, {0.f, 0.f}, {1920.f, 1080.f},
                                              UiBuilder::Color(0x000000), 0.f)->gameObject();
  black->SetActive(false);
  stand.blackScreen = black;
}

}  // namespace game
