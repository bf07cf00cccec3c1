/*
 * Builds the dealership's canvas and hands its pieces to SalePurchaseManager. Build passes a Ctx
 * with the controller through the static builders; they create the pages, bind buttons to
 * controller methods by name and store pages, labels and fields in the controller, which works
 * with them from then on. The order of creation matters, because a later sibling on the canvas
 * covers an earlier one. BindModesPanel is a second step, run after Build when the stunt manager
 * and the character are at hand: it wires the two modes buttons that Build leaves without an
 * action.
 */
#include "game/dealership/DealershipPanels.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/UiBuilder.h"
#include "game/modes/ClearOfPages.h"
#include "game/modes/DisabledReason.h"
#include "game/modes/ModePanels.h"
#include "game/dealership/ListingEditor.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/menu/ComingSoon.h"
#include "game/menu/MenuWidgets.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {

using eng::SceneObject;
// References into the shared palette, not copies, so these pages follow a change made in
// ModePalette.
constexpr const glm::vec4& kWhite = ModePalette::kWhite;
constexpr const glm::vec4& kInk = ModePalette::kInk;
constexpr const glm::vec4& kGreen = ModePalette::kGreen;
constexpr const glm::vec4& kRed = ModePalette::kRed;
constexpr const glm::vec4& kBlue = ModePalette::kBlue;
constexpr const glm::vec4& kAmber = ModePalette::kAmber;
constexpr const glm::vec2& kCentre = ModePalette::kCentre;
constexpr glm::vec4 kPage = Rgb(0xF2F4F7);  // the computer's pages
// The type name used in the controller's bindings; it has to match the class name registered in
// RegisterDealership.
const char* kController = "SalePurchaseManager";

// What the builders share during one Build call. It lives on Build's stack, so a listener that
// outlasts the call must not capture it.
struct Ctx {
  SalePurchaseManager& m;
  SceneObject* self;  // the controller's object, target of every binding
  // Null until BuildPanels has made the pause button; Build reads it afterwards.
  SceneObject* pause = nullptr;
};

// A button that calls the controller's method op with arg. The size comes after arg, so a call
// that sets a size has to pass an argument too, {} for none. RewardPanel's Close and the two town
// buttons of the modes panel get their action after they are made.
eng::Button* Btn(Ctx& c, SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 const std::string& label, glm::vec4 color, const std::string& op, eng::Value arg = {},
                 glm::vec2 size = {320.f, 110.f}) {
  return ModePanels::ControllerButton(c.self, kController, parent, name, anchor, pos, size, label, color, op,
                                     std::move(arg));
}

SceneObject* Page(const std::string& name, SceneObject* parent, glm::vec4 color = kPage) {
  return ModePanels::Page(name, parent, color);
}

// The default box suits a short line; longer texts pass a wider box of their own.
eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& text,
                 float size = 40.f, glm::vec4 color = kInk, glm::vec2 box = {700.f, 70.f}) {
  return UiBuilder::Label(name, parent, anchor, pos, box, text, size, color);
}

// The white panel carries the InputField, and the typed text and the hint are its children in the
// same place. Their 660 width inside the panel's 700 leaves a margin of 20 on each side.
eng::InputField* Input(SceneObject* parent, const std::string& name, glm::vec2 pos, const std::string& hint) {
  eng::Image* bg = UiBuilder::Panel(name, parent, kCentre, pos, {700.f, 90.f}, kWhite, 14.f, "rounded");
  auto* field = bg->gameObject().AddComponent<eng::InputField>();
  field->textComponent = UiBuilder::Label(name + "Text", &bg->gameObject(), kCentre, {0.f, 0.f}, {660.f, 80.f}, "", 38.f,
                                          kInk, eng::TextAnchor::MiddleLeft);
  // Tags typed by the player show as plain characters and don't style the text.
  field->textComponent->richText = false;
  eng::Text* ph = UiBuilder::Label(name + "Hint", &bg->gameObject(), kCentre, {0.f, 0.f}, {660.f, 80.f}, hint, 34.f,
                                   UiBuilder::Color(0x8090A0), eng::TextAnchor::MiddleLeft);
  field->placeholder = ph;
  return field;
}

// A too-little-cash panel: the rewarded advert for cash, and a close button.
SceneObject* RewardPanel(Ctx& c, SceneObject* parent, const std::string& name) {
  // Each call makes a panel of its own under the given parent, so a panel made under a page is
  // hidden along with that page.
  eng::Image* p = UiBuilder::Panel(name, parent, kCentre, {0.f, 0.f}, {900.f, 520.f}, UiBuilder::Color(0x101820, 0.92f),
                                   28.f, "rounded");
  SceneObject* o = &p->gameObject();
  Label(o, "Message", kCentre, {0.f, 120.f}, "Not enough cash! Watch a video for 1000 cash?", 38.f, kWhite, {820.f, 140.f});
  Btn(c, o, "FreeCoins", kCentre, {-180.f, -120.f}, "Watch", kGreen, "CallForRewarded");
  eng::Button* close = Btn(c, o, "Close", kCentre, {180.f, -120.f}, "Close", kRed, "");
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  // The listener holds a Ref and tests it, so it does nothing once the panel is gone. Closing
  // hides the panel without calling the controller.
  eng::Ref<SceneObject> panel = o;
  close->onClick.AddListener([panel] { if (panel) panel->SetActive(false); });
  o->SetActive(false);
  return o;
}

// Main page: the three pages and the way out. Web page: the listing as the town sees it.
void MainAndWebPages(Ctx& c, SceneObject* canvas) {
  SalePurchaseManager& m = c.m;
  SceneObject* main = Page("MainPage", canvas);
  Label(main, "Title", {0.5f, 1.f}, {0.f, -90.f}, "Dealer PC", 64.f);
  Btn(c, main, "WebPageBtn", kCentre, {-400.f, 0.f}, "My listing", kBlue, "ShowWebPage", {}, {360.f, 200.f});
  Btn(c, main, "UpdatePageBtn", kCentre, {0.f, 0.f}, "Sell a car", kGreen, "ShowUpgradePage", {}, {360.f, 200.f});
  Btn(c, main, "SkillsBtn", kCentre, {400.f, 0.f}, "Skills", kAmber, "ShowSkillsPage", {}, {360.f, 200.f});
  eng::KeyTarget::Mark(Btn(c, main, "CloseMainBtn", {1.f, 1.f}, {-200.f, -90.f}, "Close", kRed, "HideMainPage"), eng::KeyRole::Close);
  eng::Image* finger = UiBuilder::Panel("PointingFinger", main, kCentre, {0.f, -170.f}, {90.f, 90.f}, kAmber, 45.f, "circle");
  // The finger starts hidden; the controller shows it through _pointingFinger.
  finger->gameObject().SetActive(false);
  m._mainPage = main;
  m._pointingFinger = &finger->gameObject();

  // Web page: the listing as the town sees it.
  SceneObject* web = Page("WebPage", canvas);
  m._postTitleOnWebPage = Label(web, "PostTitle", {0.5f, 1.f}, {0.f, -200.f}, "", 56.f, kInk, {1400.f, 90.f});
  eng::Button* call = Btn(c, web, "PutOnSaleWeb", kCentre, {0.f, -150.f}, "Call buyers", kGreen, "PutOnSale", eng::Value(true));
  // The reason is worked out anew on each call. The missing car is tested first, so a player with
  // neither a car nor a listing is told to buy one. The controller is looked up through Instance
  // rather than captured; if there is none, the listing alone decides.
  DisabledReason::On(*call, [] {
    const SalePurchaseManager* dealer = SalePurchaseManager::Instance.get();
    if (dealer && dealer->vehiclesInHand.empty()) return std::string("No car in hand: buy one by the road first");
    if (!ListingEditor::Listed()) return std::string("Nothing listed yet: put your car on sale first");
    return std::string();
  });
  eng::KeyTarget::Mark(Btn(c, web, "BackWeb", {1.f, 1.f}, {-200.f, -90.f}, "Back", kRed, "HideWebPage"), eng::KeyRole::Close);
  m._webPage = web;
}

// The listing editor's fields: the car in hand, title, price, presets and details.
void ListingFields(Ctx& c, SceneObject* upd) {
  SalePurchaseManager& m = c.m;
  // The name, the price paid and the post title stand in one column in the top left corner, 70
  // apart. The two empty ones are filled when there is a car to show.
  m._vehicleNameText = Label(upd, "VehicleName", {0.f, 1.f}, {380.f, -90.f}, "", 48.f);
  m._vehicleBuyPriceText = Label(upd, "BuyPrice", {0.f, 1.f}, {380.f, -160.f}, SalePurchaseManager::kNoPriceText, 40.f);
  m._postTitleOnUpdatePage = Label(upd, "PostTitle", {0.f, 1.f}, {380.f, -230.f}, "", 40.f);
  m._postTitleInputField = Input(upd, "TitleInput", {-420.f, 160.f}, "Post title");
  m._postTitleInputField->onEndEdit.AddBinding(c.self, kController, "UpdatePostTitles");
  m._priceInputField = Input(upd, "PriceInput", {-420.f, 40.f}, "Asking price");
  // Limits typing to a decimal number; the twelve characters below include the decimal point.
  m._priceInputField->contentType = eng::ContentType::DecimalNumber;
  m._priceInputField->characterLimit = 12;
  m._priceInputField->onEndEdit.AddBinding(c.self, kController, "UpdatePrice");
  // The field reports twice: PriceTyped follows each change while the player types, UpdatePrice
  // runs once when editing ends.
  m._priceInputField->onValueChanged.AddBinding(c.self, kController, "PriceTyped");
  eng::Button* fix = Btn(c, upd, "FixPriceButton", kCentre, {60.f, 40.f}, "Presets", kAmber, "ShowFixPricePanel", {},
                         {220.f, 90.f});
  // The button and the panel it opens both start hidden, and the controller keeps both objects.
  fix->gameObject().SetActive(false);
  m._fixPriceButton = &fix->gameObject();
  eng::Image* presets = UiBuilder::Panel("FixPricePanel", upd, kCentre, {-420.f, -120.f}, {760.f, 140.f},
                                         UiBuilder::Color(0xDDE3EA), 16.f, "rounded");
  // Emptied first because the loop appends; index 0 belongs to preset 1.
  m._fixPriceTexts.clear();
  for (int i = 1; i <= 3; ++i) {
    // Presets 1, 2 and 3 land at -250, 0 and 250; with a width of 230 that leaves gaps of 20.
    // SetPrice receives the number counted from 1.
    eng::Button* b = Btn(c, &presets->gameObject(), "Preset" + std::to_string(i), kCentre, {-250.f + 250.f * (i - 1), 0.f},
                         SalePurchaseManager::kNoPriceText, kBlue, "SetPrice", eng::Value(i), {230.f, 100.f});
    // The caption that came with the button is kept, so that a price can replace the placeholder
    // text.
    eng::Text* t = b->gameObject().GetComponentInChildren<eng::Text>(true);
    m._fixPriceTexts.push_back(t);
  }
  presets->gameObject().SetActive(false);
  m._fixPricePanel = &presets->gameObject();
  const char* details[] = {"Brand", "Model", "Year", "Driven"};
  // Filled completely by the loop below before it is read, so its size, the captions and the
  // loop's limit have to change together.
  eng::Text* detailTexts[4];
  for (int i = 0; i < 4; ++i) {
    // Rows go down in steps of 70: y is 200, 130, 60 and -10. The caption stands at x 280 and its
    // value at 620.
    Label(upd, std::string(details[i]) + "Caption", kCentre, {280.f, 200.f - 70.f * i}, details[i], 34.f, kInk,
          {220.f, 60.f});
    detailTexts[i] = Label(upd, details[i], kCentre, {620.f, 200.f - 70.f * i}, "", 34.f, kInk, {440.f, 60.f});
  }
  // The indexes follow the order of the captions above; reordering those would put values beside
  // the wrong names.
  m._brandTitle = detailTexts[0];
  m._modelNumber = detailTexts[1];
  m._yearNumber = detailTexts[2];
  m._driven = detailTexts[3];
}

// The listing editor's buttons and hints, and the sold cars' records.
void ListingButtonsAndRecords(Ctx& c, SceneObject* upd) {
  SalePurchaseManager& m = c.m;
  // Left showing here, unlike the button, the label and the hints below, which start hidden.
  eng::Text* noCar = Label(upd, "DontHaveCar", kCentre, {0.f, 330.f}, "You don't have a car to sell. Buy one first!", 40.f,
                           kRed, {1200.f, 70.f});
  m._dontHaveCarText = &noCar->gameObject();
  eng::Button* put = Btn(c, upd, "PutOnSaleBtn", kCentre, {-420.f, -280.f}, "Put on sale", kGreen, "CallBuyerAfterPriceSet");
  put->gameObject().SetActive(false);
  m._putOnSaleBtn = &put->gameObject();
  // A plain label with no action, although the field that holds it ends in Btn.
  eng::Text* notOnSale = Label(upd, "NotOnSale", kCentre, {-420.f, -380.f}, "Not on sale", 34.f, kAmber, {400.f, 60.f});
  notOnSale->gameObject().SetActive(false);
  m._notOnSaleBtn = &notOnSale->gameObject();
  // Has the same centre as the title field and is 740 by 110 against 700 by 90, so a rim of 20 at
  // the sides and 10 above and below shows. Move the two together.
  eng::Image* postHint = UiBuilder::Panel("PostHighlighter", upd, kCentre, {-420.f, 160.f}, {740.f, 110.f},
                                          UiBuilder::Color(0xE0A020, 0.35f), 18.f, "rounded");
  postHint->gameObject().SetActive(false);
  UiBuilder::PassTapsThrough(postHint->gameObject());  // it frames the title field: taps reach the field
  m._postHighlighter = &postHint->gameObject();
  eng::Image* priceHint = UiBuilder::Panel("PriceHighlighter", upd, kCentre, {-420.f, 40.f}, {740.f, 110.f},
                                           UiBuilder::Color(0xE0A020, 0.35f), 18.f, "rounded");
  priceHint->gameObject().SetActive(false);
  // This frame is made after the price field and lies over it, so without this the player could
  // not tap into the field.
  UiBuilder::PassTapsThrough(priceHint->gameObject());
  m._priceHighlighter = &priceHint->gameObject();
  // Sold cars: a scrolling column of record cards; the card of the car in hand is cloned into it.
  eng::Image* list = UiBuilder::Panel("Records", upd, kCentre, {480.f, -250.f}, {820.f, 380.f}, UiBuilder::Color(0xDDE3EA),
                                      16.f, "rounded");
  // Much taller than the 380 high frame and hung from its top edge, so the first cards are seen
  // first.
  SceneObject* content = UiBuilder::Rect("RecordContent", &list->gameObject(), {0.5f, 1.f}, {0.f, 0.f}, {800.f, 1200.f});
  auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
  column->spacing = 10.f;
  // The cards keep the height they were made with. Three of 90 with gaps of 10 take 290 and fit
  // the frame; a fourth makes it 390, which needs scrolling.
  column->childControlHeight = false;
  auto* scroll = list->gameObject().AddComponent<eng::ScrollRect>();
  scroll->content = content->GetComponent<eng::RectTransform>();
  // Scrolling is off until the controller turns it on through _recordScrollRect.
  scroll->SetEnabled(false);
  m._recordContentPanel = content;
  m._recordScrollRect = scroll;
  eng::Image* card = UiBuilder::Panel("Record", content, {0.5f, 1.f}, {0.f, -10.f}, {780.f, 90.f}, kWhite, 12.f, "rounded");
  // Year, kilometres and the price paid; the seller conversation fills them.
  Label(&card->gameObject(), "RecordYear", {0.f, 0.5f}, {150.f, 0.f}, "", 32.f, kInk, {260.f, 80.f});
  Label(&card->gameObject(), "RecordDriven", kCentre, {0.f, 0.f}, "", 32.f, kInk, {260.f, 80.f});
  Label(&card->gameObject(), "RecordPrice", {1.f, 0.5f}, {-150.f, 0.f}, "", 32.f, kInk, {260.f, 80.f});
  // Hidden while there is no car to describe, so that no blank card stands in the column.
  card->gameObject().SetActive(false);
  m._record = &card->gameObject();
  // An empty, hidden holder; the controller gets it without any buttons inside.
  SceneObject* recordBtns = UiBuilder::Rect("RecordBtns", upd, kCentre, {480.f, -470.f}, {800.f, 80.f});
  recordBtns->SetActive(false);
  m._recordBtns = recordBtns;
}

void BuildComputer(Ctx& c, SceneObject* canvas) {
  SalePurchaseManager& m = c.m;
  MainAndWebPages(c, canvas);

  // Listing editor: the car in hand, title, price, presets, details, records.
  SceneObject* upd = Page("UpdatePage", canvas);
  // The fields come first: the highlight frames made by the next call must lie over them.
  ListingFields(c, upd);
  ListingButtonsAndRecords(c, upd);
  eng::KeyTarget::Mark(Btn(c, upd, "CloseUpdate", {1.f, 1.f}, {-200.f, -90.f}, "Back", kRed, "HideUpgradePage"), eng::KeyRole::Close);
  m._updatePage = upd;

  // Skills page: the frame; the skill rows are the skills component's.
  SceneObject* skills = Page("SkillPage", canvas);
  m._currencySkillPage = Label(skills, "Cash", {1.f, 1.f}, {-520.f, -90.f}, "0", 44.f);
  eng::KeyTarget::Mark(Btn(c, skills, "BackSkills", {1.f, 1.f}, {-200.f, -90.f}, "Back", kRed, "HideSkillsPage"), eng::KeyRole::Close);
  // A child of the skills page, so it opens over that page and is separate from the offers of the
  // overlays.
  m._rewrdPanelOnSkillPage = RewardPanel(c, skills, "RewardOnSkillPage");
  m._skillPage = skills;

  // The short overlay between pages.
  SceneObject* pageLoad = Page("LoadingPage", canvas, UiBuilder::Color(0x101820, 0.85f));
  // Made after the computer's pages, so that the overlay covers whichever of them is being left or
  // opened.
  eng::Image* pageBar = UiBuilder::Panel("Bar", pageLoad, kCentre, {0.f, 0.f}, {900.f, 40.f}, kGreen, 20.f, "pill");
  // The bar grows sideways with its fill amount, which the controller sets.
  pageBar->fillMethod = eng::FillMethod::Horizontal;
  m._loadingPage = pageLoad;
  m._loadingPageBarFiller = pageBar;
}

void ModesPanel(Ctx& c, SceneObject* canvas) {
  SalePurchaseManager& m = c.m;
  // Modes panel at the bus stop: the side modes for 10 cash each (locked,
  // "coming soon", while this build has no scene of that name; the career
  // day plays the level picked last on the menu's grid), and round
  // town: the free stunt course and the ride to the neighbours.
  SceneObject* modes = Page("ModesPanel", canvas, UiBuilder::Color(0x101820, 0.85f));
  Label(modes, "Title", {0.5f, 1.f}, {0.f, -100.f}, "Where to?", 64.f, kWhite, {1200.f, 90.f});
  // The fee in this text and in the neighbours' label below is written out by hand. What is taken
  // is DealerTrips::kFee, so a new fee has to be changed in all three places.
  Label(modes, "SideModesCaption", kCentre, {0.f, 330.f}, "Side modes: 10 cash each", 42.f, kWhite, {1200.f, 70.f});
  // Names and labels are paired by index, and the loop below counts to five; a new mode needs an
  // entry in both and a new limit.
  const std::string names[] = {SceneNames::kAuction, SceneNames::kParking, SceneNames::kFreeMode, SceneNames::kRacing,
                               SceneNames::kCareerDay};
  const char* labels[] = {"Auction", "Parking", "Taxi", "Racing", "Career day"};
  for (int i = 0; i < 5; ++i) {
    // The five buttons stand at -720, -360, 0, 360 and 720, with gaps of 30. The scene name is
    // both part of the object's name and the argument LoadMode gets.
    eng::Button* mode = Btn(c, modes, std::string("Mode") + names[i], kCentre, {-720.f + 360.f * static_cast<float>(i), 130.f},
                            labels[i], kBlue, "LoadMode", eng::Value(names[i]), {330.f, 150.f});
    mode->interactable = eng::SceneManager::IsRegistered(names[i]);  // locked from the first frame shown
    // The gate gets the same scene name as the check above and the LoadMode argument, so that the
    // lock, the ribbon and the load speak of one scene.
    auto* gate = mode->gameObject().AddComponent<ComingSoon>();
    gate->sceneName = names[i];
    gate->ribbon = MenuWidgets::Ribbon("ComingSoon", &mode->gameObject(), "COMING SOON", MenuWidgets::Colors::kGold);
  }
  Label(modes, "TownCaption", kCentre, {0.f, -60.f}, "Around town", 42.f, kWhite, {1200.f, 70.f});
  // Bound by the scene to the stunt manager and the character (BindModesPanel).
  Btn(c, modes, "StuntBtn", kCentre, {-300.f, -200.f}, "Stunt", kAmber, "", {}, {520.f, 150.f});
  Label(modes, "StuntPrice", kCentre, {-300.f, -310.f}, "Free", 36.f, kWhite, {520.f, 60.f});
  // BindModesPanel finds this button and StuntBtn by their object names, so a new name has to be
  // changed there as well; otherwise the button is left without an action.
  Btn(c, modes, "NeighboursBtn", kCentre, {300.f, -200.f}, "Neighbours", kGreen, "", {}, {520.f, 150.f});
  Label(modes, "NeighboursPrice", kCentre, {300.f, -310.f}, "10 cash", 36.f, kWhite, {520.f, 60.f});
  // Under the choices, so the cash in the corner stays in sight.
  eng::KeyTarget::Mark(Btn(c, modes, "CloseModes", {0.5f, 0.f}, {0.f, 110.f}, "Close", kRed, "ShowModesPanel", eng::Value(false)),
                       eng::KeyRole::Close);
  // The controller opens and closes the panel through this field, and BindModesPanel needs it set.
  m._modesPanel = modes;
}

void ChallengePanels(Ctx& c, SceneObject* canvas) {
  SalePurchaseManager& m = c.m;
  // The challenge offer and the challenge-complete panel.
  SceneObject* challenge = Page("ChallengePanel", canvas, UiBuilder::Color(0x101820, 0.85f));
  Label(challenge, "Offer", kCentre, {0.f, 150.f}, "Take your new car to the stunt course?", 52.f, kWhite, {1400.f, 90.f});
  Btn(c, challenge, "Accept", kCentre, {-200.f, -80.f}, "Accept", kGreen, "Accept");
  // Marked as the closing button, so leaving the offer counts as Decline and the controller hears
  // of it.
  eng::KeyTarget::Mark(Btn(c, challenge, "Decline", kCentre, {200.f, -80.f}, "Decline", kRed, "Decline"), eng::KeyRole::Close);
  m._challengePanel = challenge;
  SceneObject* done = Page("RideCompletePanel", canvas, UiBuilder::Color(0x101820, 0.9f));
  Label(done, "Title", kCentre, {0.f, 300.f}, "Challenge complete!", 64.f, kWhite);
  // Each number beside what it is: the reward, the bonus on top, what doubling would make it.
  const char* captions[] = {"Level reward", "Bonus", "Doubled"};
  // Heights shared by the captions and the values, so that each number stays on the line of its
  // caption: 160, 80 and 0.
  const float rows[] = {160.f, 80.f, 0.f};
  for (int i = 0; i < 3; ++i)
    UiBuilder::Label(std::string("RewardCaption") + std::to_string(i), done, kCentre, {-200.f, rows[i]}, {440.f, 70.f},
                     captions[i], 44.f, kWhite, eng::TextAnchor::MiddleLeft);
  // The captions end at x 20 (-200 plus half of 440) and the values begin at 60 (230 less half of
  // 340), so the two columns don't touch. The zeros stand until the controller writes the rewards.
  auto value = [done](const std::string& name, float y, float size, glm::vec4 color) {
    return UiBuilder::Label(name, done, kCentre, {230.f, y}, {340.f, 70.f}, "0", size, color, eng::TextAnchor::MiddleRight);
  };
  m._levelReward = value("LevelReward", rows[0], 52.f, kAmber);
  m._bonusReward = value("BonusReward", rows[1], 44.f, kWhite);
  m._doubleReward = value("DoubleReward", rows[2], 44.f, kWhite);
  // The button itself is kept along with the labels, so that the controller can change it after
  // the offer is used.
  m._doubleRewardBtn = Btn(c, done, "DoubleRewardBtn", kCentre, {-200.f, -170.f}, "Double it", kGreen, "DoubleRewardCall");
  // Continue runs RestartGame, the same method as Restart on the pause panel, so a change to that
  // method affects both.
  Btn(c, done, "Continue", kCentre, {200.f, -170.f}, "Continue", kBlue, "RestartGame");
  m._rideCompletePanel = done;
}

// Makes what lies outside the computer, from the bottom up: the cash labels and the pause button,
// the panels, the loading screen and last the fade.
void BuildPanels(Ctx& c, SceneObject* canvas) {
  SalePurchaseManager& m = c.m;
  // Cash on both overlays and the pause button.
  // The scene moves these two onto the on-foot and the driving overlay.
  m._currency = Label(canvas, "Cash", {1.f, 1.f}, {-220.f, -60.f}, "0", 48.f, kWhite, {360.f, 70.f});
  m._currencyOnDriving = Label(canvas, "CashDriving", {1.f, 1.f}, {-220.f, -130.f}, "0", 40.f, kWhite, {360.f, 60.f});
  // The on-foot cash shows at the start and the driving one waits hidden, so just one amount is
  // seen.
  m._currencyOnDriving->gameObject().SetActive(false);
  eng::Button* pauseBtn = Btn(c, canvas, "PauseBtn", {0.f, 1.f}, {110.f, -70.f}, "II", kInk, "GamePause", {}, {120.f, 110.f});
  eng::KeyTarget::Mark(pauseBtn, eng::KeyRole::WhenNothingOpen);
  // Handed back through the Ctx, because Build needs the button once the pages exist.
  c.pause = &pauseBtn->gameObject();

  // Pause.
  SceneObject* pause = Page("PausePanel", canvas, UiBuilder::Color(0x101820, 0.85f));
  Label(pause, "Paused", kCentre, {0.f, 240.f}, "Paused", 72.f, kWhite);
  eng::KeyTarget::Mark(Btn(c, pause, "Resume", kCentre, {0.f, 80.f}, "Resume", kGreen, "GameResume"), eng::KeyRole::Close);
  Btn(c, pause, "Restart", kCentre, {0.f, -50.f}, "Restart", kAmber, "RestartGame");
  Btn(c, pause, "HomeBtn", kCentre, {0.f, -180.f}, "Home", kRed, "Home");
  m._pausePanelDriving = pause;

  // Made before the too-little-cash panels below, so that an offer opened from here lies on top of
  // it.
  ModesPanel(c, canvas);

  ChallengePanels(c, canvas);

  // Too-little-cash panels of the two overlays and of a seller conversation.
  m._rewrdPanelDriver = RewardPanel(c, canvas, "RewardPanelDriver");
  // Each place has a panel of its own, so opening one leaves the others as they are.
  m._rewrdPanelDriving = RewardPanel(c, canvas, "RewardPanelDriving");
  m._rewrdPanelOnBuy = RewardPanel(c, canvas, "RewardPanelOnBuy");

  // Scene loading screen, then the black fade over everything.
  SceneObject* load = Page("Loading", canvas, UiBuilder::Color(0x101820));
  eng::Image* bar = UiBuilder::Panel("Bar", load, kCentre, {0.f, -300.f}, {1200.f, 44.f}, kGreen, 22.f, "pill");
  bar->fillMethod = eng::FillMethod::Horizontal;
  // The bar, the percentage and the screen are three separate fields; whoever runs a load has to
  // show the screen and move the other two together.
  m.loadingBar = bar;
  m.loadingPer = Label(load, "Percent", kCentre, {0.f, -230.f}, "0%", 44.f, kWhite);
  m.loading = load;
  // Fully opaque black at the size of the whole canvas. It is made last, so it also covers the
  // loading screen.
  eng::Image* fade = UiBuilder::Panel("Fade", canvas, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, glm::vec4(0.f, 0.f, 0.f, 1.f));
  // The fade lies over all the buttons and would swallow their taps for as long as it is active.
  UiBuilder::PassTapsThrough(fade->gameObject());
  fade->gameObject().SetActive(false);
  m._fadeImage = fade;
}

}  // namespace

// Expects the controller's object to exist, since the bindings point at it. The returned canvas
// still holds both cash labels, which the scene moves to their overlays.
SceneObject* DealershipPanels::Build(SalePurchaseManager& m) {
  SceneObject* canvas = UiBuilder::Canvas("DealershipCanvas", 10);
  Ctx c{m, &m.gameObject()};
  BuildComputer(c, canvas);
  // Both builders have to finish before the next call, which reads c.pause and the page fields
  // they set. A new page that covers the top left corner has to be added to that list.
  BuildPanels(c, canvas);
  // The pause button keeps off every page that would cover its corner.
  ClearOfPages::Keep(canvas, c.pause, {m._mainPage, m._webPage, m._updatePage, m._skillPage, m._loadingPage, m._modesPanel,
                                       m._challengePanel, m._rideCompletePanel, m._pausePanelDriving, m.loading});
  return canvas;
}

// Run it once, after Build: each call adds a binding, so a second one would start the action twice
// on a tap. Without a modes panel it does nothing.
void DealershipPanels::BindModesPanel(SalePurchaseManager& m, SceneObject* stuntModeManager, SceneObject* player) {
  if (!m._modesPanel) return;
  // Looks the button up by its object name under the panel. If the button or the target is
  // missing, that button is passed over and the other is still bound.
  auto bind = [&](const std::string& button, SceneObject* target, const char* type, const char* op) {
    eng::Transform* t = m._modesPanel->transform().Find(button);
    eng::Button* b = t ? t->gameObject().GetComponent<eng::Button>() : nullptr;
    if (b && target) b->onClick.AddBinding(target, type, op);
  };
  // The type names are the ones registered in RegisterDealership, and each target object has to
  // carry that component.
  bind("StuntBtn", stuntModeManager, "StuntModeManager", "StartStunt");
  bind("NeighboursBtn", player, "MainPlayer", "PositionToNeighbours");
}

}  // namespace game
