/*
 * Lays out the auction's interface in code and stores the pieces in AuctionManager's fields, so
 * the controller can show, hide and fill them without searching the scene. Build makes one canvas
 * for the tags over the bidders and another for the rest, then runs a helper for each group of
 * controls. Controller buttons are bound by operation name to the manager's object, skip buttons
 * to their cut scene. The manager's car list must be filled beforehand, because the speech panel
 * is sized from it. Order on the main canvas matters too: panels made later cover earlier ones.
 */
#include "game/auction/AuctionPanels.h"
#include "game/modes/typewriterUI_v2.h"

#include <algorithm>
#include <string>

#include "engine/anim/CutScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/auction/AuctionAnnouncements.h"
#include "game/auction/AuctionData.h"
#include "game/auction/AuctionManager.h"
#include "game/auction/BidLabel.h"
#include "game/auction/Bidder.h"
#include "game/auction/BidRules.h"
#include "game/auction/Cars.h"
#include "game/auction/CutSceneSkip.h"
#include "game/core/UiBuilder.h"
#include "game/modes/CashLabel.h"
#include "game/modes/ModePanels.h"

namespace game {
namespace {

using eng::SceneObject;
using P = ModePalette;  // the colours every mode's screens share
// The hall's own ink and gold.
constexpr glm::vec4 kInk = Rgb(0x1B2430);
constexpr glm::vec4 kGold = Rgb(0xF2C14E);
constexpr float kTypingSeconds = 0.025f;  // s a character as the manager's lines type out
// Btn passes this name along with an operation name. Both are plain strings, so renaming the class
// or one of its operations still compiles here and has to be followed by hand.
const char* kController = "AuctionManager";

// Holds a reference and a plain pointer and lives only for the length of Build, so nothing should
// keep it afterwards.
struct Ctx {
  AuctionManager& m;
  SceneObject* self;  // the controller's object, target of every binding
};

// Fills in the controller's object and class name, leaving the caller to give the look and the
// operation to run. A size left out becomes 380 by 120.
eng::Button* Btn(Ctx& c, SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 const std::string& label, glm::vec4 color, const std::string& op, glm::vec2 size = {380.f, 120.f}) {
  return ModePanels::ControllerButton(c.self, kController, parent, name, anchor, pos, size, label, color, op);
}

// Reorders the arguments of UiBuilder::Label so that the text comes before its size and colour and
// the box follows them. Text is centred and not bold unless the caller asks otherwise.
eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& text,
                 float size, glm::vec4 color, glm::vec2 box, eng::TextAnchor align = eng::TextAnchor::MiddleCenter,
                 bool bold = false) {
  return UiBuilder::Label(name, parent, anchor, pos, box, text, size, color, align, bold);
}

SceneObject* Page(const std::string& name, SceneObject* parent, glm::vec4 color) {
  return ModePanels::Page(name, parent, color);
}

// The manager's speech panel along the bottom, tall enough for the longest
// announcement the hall's names and prices can make.
void SpeechPanel(Ctx& c, SceneObject* canvas) {
  // The text gets 1340 - 2 * 36 = 1268 units of width. The measurement below uses the same width,
  // so its line breaks agree with the ones on display; the height of 200 is only a start and is
  // replaced.
  constexpr float kWidth = 1340.f, kFont = 40.f, kPad = 36.f;
  eng::Image* panel = UiBuilder::Panel("BiddingText", canvas, {0.f, 0.f}, {40.f, 30.f}, {kWidth, 200.f}, P::kShade, 26.f,
                                       "rounded");
  SceneObject* o = &panel->gameObject();
  Label(o, "Speaker", {0.f, 1.f}, {40.f, -8.f}, "<b>AUCTIONEER</b>", 26.f, kGold, {320.f, 40.f},
        eng::TextAnchor::MiddleLeft);
  eng::Text* text = Label(o, "ManagerText", {0.5f, 0.f}, {0.f, kPad * 0.5f}, "", kFont, P::kWhite,
                          {kWidth - 2.f * kPad, 120.f}, eng::TextAnchor::MiddleLeft);
  const AuctionData& d = AuctionData::Default();
  // These words set the least length to allow for, and longer names replace them. Length here is
  // size() in bytes, an estimate of the drawn width rather than a measure of it.
  std::string car = "CAR", bidder = "BIDDER";
  int largest = 0;
  // The loop's `o` hides the panel's `o` until the loop ends. Empty references and objects without
  // a Cars record are passed over.
  for (const auto& o : c.m.cars) {  // the cars in today's line, the player's own among them
    const Cars* sale = o ? o->GetComponent<Cars>() : nullptr;
    if (!sale) continue;
    if (o->name().size() > car.size()) car = o->name();
    // Room is made for twice the price after the raise with index 2: a raised price of 60000
    // counts as 120000.
    largest = std::max(largest, BidRules::RaisedPrice(sale->Price, 2) * 2);
  }
  for (const auto& e : d.bidders)
    if (e.name.size() > bidder.size()) bidder = e.name;
  // The floor of 99999 keeps room for five digits however cheap the cars are: 64000 becomes 99999,
  // while 120000 stays as it is.
  text->text = AuctionAnnouncements::Longest(car, bidder, std::max(largest, 99999));
  const float height = text->PreferredHeightFor(kWidth - 2.f * kPad) + 8.f;
  // The longest announcement was there only to be measured and must not show when the panel first
  // opens.
  text->text.clear();
  // A measured height of 100 gives a text box of 108 and a panel of 108 + 36 + 40 = 184; the extra
  // 40 matches the height of the speaker's caption above the text.
  eng::RectTransform::Of(*o)->SetSize({kWidth, height + kPad + 40.f});
  eng::RectTransform::Of(text->gameObject())->SetSize({kWidth - 2.f * kPad, height});
  auto* typing = text->gameObject().AddComponent<typewriterUI_v2>();
  typing->text = text;
  // At this pace an announcement of 120 characters takes 3 s to type out.
  typing->timeBtwChars = kTypingSeconds;
  o->SetActive(false);
  c.m.BiddingText = o;
  c.m.ManagerText = text;
}

// The information board down the right side while a car is bid for.
void InfoBoard(Ctx& c, SceneObject* canvas) {
  eng::Image* board = UiBuilder::Panel("BiddingInfoBoard", canvas, {1.f, 1.f}, {-40.f, -140.f}, {520.f, 580.f},
                                       UiBuilder::Color(0x14202C, 0.9f), 26.f, "rounded");
  SceneObject* o = &board->gameObject();
  Label(o, "Title", {0.5f, 1.f}, {0.f, -50.f}, "<b>ON SALE</b>", 44.f, kGold, {520.f, 70.f});
  // The member pointer says which field of the manager receives the row's value text, so a new row
  // needs only a new entry and enough height on the board.
  struct Row {
    const char* caption;
    eng::Ref<eng::Text> AuctionManager::*field;
  } rows[] = {{"Car", &AuctionManager::CarName},
              {"Purchased for", &AuctionManager::PurchasingPrice},
              {"Starting bid", &AuctionManager::StartingBid},
              {"Bidder", &AuctionManager::BidderName},
              {"Current bid", &AuctionManager::CurrentBid}};
  // Captions land at -122, -206, -290, -374 and -458, with each value 38 lower. The last value is
  // at -496 on a board 580 high; a sixth would fall at -580, on its lower edge.
  float y = -122.f;
  for (const Row& r : rows) {
    Label(o, std::string(r.caption) + "Caption", {0.5f, 1.f}, {0.f, y}, r.caption, 28.f,
          UiBuilder::Color(0xA8B8C8), {500.f, 36.f}, eng::TextAnchor::MiddleLeft);
    (c.m.*r.field) = Label(o, std::string(r.caption) + "Value", {0.5f, 1.f}, {0.f, y - 38.f}, "", 38.f, P::kWhite,
                           {500.f, 46.f}, eng::TextAnchor::MiddleLeft, true);
    y -= 84.f;
  }
  o->SetActive(false);
  c.m.BiddingInfoBoard = o;
}

// The three starting-price raises, then start and stop.
void BiddingControls(Ctx& c, SceneObject* canvas) {
  eng::Image* group = UiBuilder::Panel("StartingBidButtons", canvas, P::kCentre, {0.f, 40.f}, {1320.f, 360.f}, P::kShade,
                                       30.f, "rounded");
  SceneObject* g = &group->gameObject();
  Label(g, "Title", P::kCentre, {0.f, 110.f}, "Raise the starting price", 52.f, P::kWhite, {1200.f, 80.f});
  // Each entry serves as both the button's name and the operation it calls. The order must follow
  // the index of BidRules::StartingRaise, which supplies the amount in the caption, or a button
  // would promise one raise and call another.
  const char* ops[] = {"TenPercent", "TwentyPercent", "ThirtyPercent"};
  const glm::vec4 colors[] = {P::kGreen, P::kBlue, P::kAmber};
  // The centres fall at -420, 0 and 420, which leaves 40 units between buttons 380 wide.
  for (int i = 0; i < 3; ++i)
    Btn(c, g, std::string(ops[i]) + "Btn", P::kCentre, {-420.f + 420.f * static_cast<float>(i), -40.f},
        "+" + std::to_string(BidRules::StartingRaise(i)) + " $", colors[i], ops[i], {380.f, 150.f});
  // This amount is fixed text, while the captions above are computed, so a change to the raises
  // has to be repeated here.
  Label(g, "Note", P::kCentre, {0.f, -145.f}, "+3000 $ is shown after a short advert", 28.f, UiBuilder::Color(0xA8B8C8),
        {1200.f, 40.f});
  g->SetActive(false);
  c.m.StartingBidButtons = g;

  // Start and stop occupy the same corner at the same size, so only one of them should be active
  // at a time. Both begin hidden.
  eng::Button* start = Btn(c, canvas, "StartBiding", {1.f, 0.f}, {-40.f, 40.f}, "Start bidding", P::kGreen,
                           "StartBidding", {400.f, 130.f});
  start->gameObject().SetActive(false);
  c.m.StartBiding = &start->gameObject();
  eng::Button* stop = Btn(c, canvas, "StopBiding", {1.f, 0.f}, {-40.f, 40.f}, "Sell now", P::kRed, "StopBidding",
                          {400.f, 130.f});
  stop->gameObject().SetActive(false);
  c.m.StopBiding = &stop->gameObject();
}

void PausePanel(Ctx& c, SceneObject* canvas) {
  // Nothing here switches the page off, unlike the complete panel; its state at the start is the
  // one ModePanels::Page leaves it in.
  SceneObject* pause = Page("PausePanel", canvas, P::kShade);
  Label(pause, "Paused", P::kCentre, {0.f, 240.f}, "Paused", 72.f, P::kWhite, {800.f, 100.f});
  eng::KeyTarget::Mark(Btn(c, pause, "Resume", P::kCentre, {0.f, 80.f}, "Resume", P::kGreen, "GameResume"), eng::KeyRole::Close);
  Btn(c, pause, "PauseRestart", P::kCentre, {0.f, -60.f}, "Restart", P::kAmber, "RestartGame");
  Btn(c, pause, "PauseHome", P::kCentre, {0.f, -200.f}, "Home", P::kRed, "Home");
  c.m._pausePanel = pause;
}

void CompletePanel(Ctx& c, SceneObject* canvas) {
  eng::Image* p = UiBuilder::Panel("AuctionCompletePanel", canvas, P::kCentre, {0.f, 0.f}, {1000.f, 760.f}, P::kShade, 34.f,
                                   "rounded");
  SceneObject* done = &p->gameObject();
  Label(done, "Title", P::kCentre, {0.f, 290.f}, "<b>Auction complete!</b>", 68.f, kGold, {900.f, 100.f});
  const char* captions[] = {"Level reward", "Bonus", "Doubled"};
  // Pointers to the manager's own fields, in the order of the captions, so the assignment in the
  // loop fills the manager directly.
  eng::Ref<eng::Text>* fields[] = {&c.m._levelReward, &c.m._bonusReward, &c.m._doubleReward};
  for (int i = 0; i < 3; ++i) {
    // The three rows sit at 160, 70 and -20, clear of the advert button centred at -120.
    const float y = 160.f - 90.f * static_cast<float>(i);
    Label(done, std::string(captions[i]) + "Caption", P::kCentre, {-180.f, y}, captions[i], 40.f, P::kWhite, {420.f, 70.f},
          eng::TextAnchor::MiddleLeft);
    *fields[i] = Label(done, std::string(captions[i]) + "Value", P::kCentre, {220.f, y}, "0", 48.f, P::kAmber, {300.f, 70.f},
                       eng::TextAnchor::MiddleRight, true);
  }
  c.m._doubleRewardBtn = Btn(c, done, "DoubleRewardBtn", P::kCentre, {0.f, -120.f}, "Double the reward (advert)", P::kGreen,
                             "DoubleRewardCall", {640.f, 120.f});
  Btn(c, done, "CompleteRestart", P::kCentre, {-210.f, -270.f}, "Play again", P::kBlue, "RestartGame");
  Btn(c, done, "CompleteHome", P::kCentre, {210.f, -270.f}, "Home", P::kRed, "Home");
  done->SetActive(false);
  c.m._auctionCompletePanel = done;
}

void LoadingPanel(Ctx& c, SceneObject* canvas) {
  SceneObject* loading = Page("LoadingPanel", canvas, UiBuilder::Color(0x0B1118));
  Label(loading, "Title", P::kCentre, {0.f, 120.f}, "Loading...", 64.f, P::kWhite, {900.f, 100.f});
  UiBuilder::Panel("BarBack", loading, P::kCentre, {0.f, -20.f}, {1000.f, 48.f}, UiBuilder::Color(0x2A3440), 24.f, "pill");
  // Has the same place and size as the backing and is made after it, so the gold covers the
  // backing as fillAmount grows: 0.25 shows the left or right quarter of the bar.
  eng::Image* bar = UiBuilder::Panel("Bar", loading, P::kCentre, {0.f, -20.f}, {1000.f, 48.f}, kGold, 24.f, "pill");
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->fillAmount = 0.f;
  c.m.loadingBar = bar;
  c.m.loadingPer = Label(loading, "Percent", P::kCentre, {0.f, -100.f}, "0%", 44.f, P::kWhite, {400.f, 70.f});
  c.m._loadingPanel = loading;
}

// A label over each bidder's head while its bid is on display.
void BidLabels(const std::vector<Bidder*>& bidders) {
  SceneObject* canvas = UiBuilder::Canvas("BidLabels", 5);
  for (Bidder* b : bidders) {
    eng::Image* tag = UiBuilder::Panel("BidAmountText", canvas, {0.f, 0.f}, {0.f, 0.f}, {230.f, 70.f},
                                       UiBuilder::Color(0xFFF4D0), 35.f, "pill");
    // The tags float over the hall, so they must not catch taps meant for what lies beneath them.
    UiBuilder::PassTapsThrough(tag->gameObject());
    b->bidAmount = Label(&tag->gameObject(), "BidAmount", P::kCentre, {0.f, 0.f}, "", 40.f, kInk, {220.f, 60.f},
                         eng::TextAnchor::MiddleCenter, true);
    auto* follow = tag->gameObject().AddComponent<BidLabel>();
    follow->target = &b->transform();
    tag->gameObject().SetActive(false);
    // The two field names are easily confused: bidAmount is the text to write the figure into,
    // bidAmountText the whole tag to switch on and off.
    b->bidAmountText = &tag->gameObject();
  }
}

void SkipButtons(SceneObject* canvas, const std::vector<eng::CutScene*>& cutScenes) {
  // The skip buttons share one position, so two cut scenes should not offer theirs together.
  for (std::size_t i = 0; i < cutScenes.size(); ++i) {
    eng::Button* skip = UiBuilder::Button("Skip" + std::to_string(i), canvas, {1.f, 1.f}, {-40.f, -150.f},
                                          {220.f, 100.f}, "Skip", UiBuilder::Color(0x101820, 0.7f), P::kWhite);
    skip->onClick.AddBinding(&cutScenes[i]->gameObject(), "CutScene", "Skip");
    skip->gameObject().SetActive(false);
    // One of these is added to the canvas for each cut scene, not to the button, which itself
    // starts inactive.
    auto* show = canvas->AddComponent<CutSceneSkip>();
    show->cutScene = cutScenes[i];
    show->button = &skip->gameObject();
  }
}

}  // namespace

SceneObject* AuctionPanels::Build(AuctionManager& m, const std::vector<Bidder*>& bidders,
                                  const std::vector<eng::CutScene*>& cutScenes) {
  BidLabels(bidders);
  SceneObject* canvas = UiBuilder::Canvas("AuctionUI", 10);
  Ctx c{m, &m.gameObject()};
  CashLabel::On(Label(canvas, "Cash", {1.f, 1.f}, {-40.f, -40.f}, "0", 52.f, kGold, {380.f, 70.f},
                      eng::TextAnchor::MiddleRight, true));
  eng::KeyTarget::Mark(Btn(c, canvas, "PauseBtn", {0.f, 1.f}, {40.f, -40.f}, "II", kInk, "GamePause", {130.f, 120.f}),
                       eng::KeyRole::WhenNothingOpen);
  SpeechPanel(c, canvas);
  InfoBoard(c, canvas);
  BiddingControls(c, canvas);
  SkipButtons(canvas, cutScenes);
  CompletePanel(c, canvas);
  PausePanel(c, canvas);
  // The black cut between shots covers the hall and the controls, not the loading screen.
  eng::Image* black = UiBuilder::Panel("BlackScreen", canvas, P::kCentre, {0.f, 0.f}, {1920.f, 1080.f}, {0.f, 0.f, 0.f, 1.f});
  // Stretching replaces the fixed 1920 by 1080, so the cut also fills a canvas of another shape.
  eng::RectTransform::Of(black->gameObject())->StretchToParent();
  // Taps pass through the black to the controls beneath, so showing it does not by itself block
  // input.
  UiBuilder::PassTapsThrough(black->gameObject());
  black->gameObject().SetActive(false);
  m.BlackScreen = &black->gameObject();
  LoadingPanel(c, canvas);
  return canvas;
}

}  // namespace game
