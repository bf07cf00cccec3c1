/*
 * Builds the main menu's objects in code: sound, music, cash and advert services, the Main
 * controller, one canvas, its pages and the panels over them. Build passes a single MenuBindings
 * (controller object, controller, canvas) from builder to builder; each creates widgets, stores
 * the ones Main has to reach in Main's fields, and attaches clicks as method names with arguments.
 * Taps are therefore handled by Main, while ComingSoon gates shut buttons whose scene is missing
 * or which carry a lock. Creation order matters: a binding to an object needs that object first,
 * and later siblings lie over earlier ones.
 */
#include "game/menu/MainMenuScene.h"
#include "game/core/GameTitle.h"

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/SoundBase.h"
#include "game/core/UiBuilder.h"
#include "game/menu/CareerLevels.h"
#include "game/menu/ComingSoon.h"
#include "game/menu/Main.h"
#include "game/menu/MenuBindings.h"
#include "game/menu/MenuPanels.h"
#include "game/menu/MenuPreview.h"
#include "game/menu/MenuShowroom.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/ScrollToFocus.h"
#include "game/menu/UnlockSparkle.h"

namespace game {
namespace {

using C = MenuWidgets::Colors;
using W = MenuWidgets;
using eng::SceneObject;

constexpr const char* kComingSoon = "COMING SOON";

// Makes a page that fills the canvas and sets its starting visibility. Of the pages built here the
// first starts shown and the rest hidden, so code that walks their buttons has to include inactive
// objects.
SceneObject* Page(const std::string& name, SceneObject* canvas, bool shown) {
  SceneObject* page = UiBuilder::Stretch(name, canvas);
  page->SetActive(shown);
  return page;
}

// Locks `b` as "coming soon" while `scene` is missing from the build (with
// no scene: while the scene PlayMode would start is missing).
void GateOn(eng::Button* b, const std::string& scene) {
  // Adds a new gate without looking for one, so call it once per button and before Lock, which
  // reuses the gate it finds. In the other order the card would end up with two ComingSoon
  // components.
  auto* gate = b->gameObject().AddComponent<ComingSoon>();
  gate->sceneName = scene;
  // An empty name is the signal to follow the mode number instead of a fixed scene; the Quick Play
  // button uses it because its scene changes with the chosen mode.
  gate->followsModeNumber = scene.empty();
  // The ribbon is a child of the button, so anything added to the button afterwards covers it.
  // Builders that add a lock move the ribbon back to the end for that reason.
  gate->ribbon = W::Ribbon("ComingSoon", &b->gameObject(), kComingSoon, C::kGold);
}

// A small pill button with a text label (the "Menu" links of the pages).
eng::Button* PillButton(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position, const std::string& label,
                        glm::vec4 color) {
  return W::BigButton(name, parent, anchor, position, {260.f, 116.f}, label, color);
}

// --- services ------------------------------------------------------------------

void BuildServices(eng::Scene& scene) {
  // The boot scene brings the cash component and the ad service, kept for
  // the whole run; these copies give way to them, and only serve when the
  // menu is started on its own (a picture, a test).
  scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  scene.CreateObject("AdsManager")->AddComponent<AdsManager>();

  SceneObject* sound = scene.CreateObject("SoundManager");
  auto* effects = sound->AddComponent<eng::AudioSource>();
  // This source gets no clip here and must not start with the scene; it is there for effects
  // played on demand.
  effects->playOnAwake = false;
  sound->AddComponent<SoundBase>()->Click = eng::AudioSystem::Clip("Click");

  SceneObject* musicObject = scene.CreateObject("MusicManager");
  auto* track = musicObject->AddComponent<eng::AudioSource>();
  track->clip = eng::AudioSystem::Clip("Music1");
  track->loop = true;
  track->volume = 0.f;  // the music player sets it from the setting when it starts
  auto* player = musicObject->AddComponent<MusicBase>();
  // The source above already holds the first of these two clips, so source and player agree on the
  // opening track.
  player->music = {eng::AudioSystem::Clip("Music1"), eng::AudioSystem::Clip("Music2")};
}

// --- first page ----------------------------------------------------------------

// Returns the two controls that open the cash offer (made later, over the pages).
std::pair<eng::Button*, eng::Button*> BuildFirstPage(const MenuBindings& m) {
  SceneObject* page = Page("MainMenu", m.canvas, true);
  m.main->mainMenu = page;

  // Anchors run from {0, 0} at the bottom left to {1, 1} at the top right, with y pointing up. An
  // anchor of {0, 1} with offset {50, -50} therefore sits 50 units in from the left and 50 down
  // from the top.
  eng::Image* plate = UiBuilder::Panel("TitlePlate", page, {0.f, 1.f}, {50.f, -50.f}, {900.f, 250.f}, C::kPanel, 36.f);
  plate->shadowColor = C::kShadow;
  SceneObject* titleBox = &plate->gameObject();
  UiBuilder::Panel("Stripe", titleBox, {0.f, 1.f}, {40.f, -36.f}, {140.f, 14.f}, C::kOrange, 7.f);
  UiBuilder::Label("Title", titleBox, {0.f, 1.f}, {36.f, -58.f}, {840.f, 110.f}, kGameTitle, 96.f, C::kWhite,
                   eng::TextAnchor::MiddleLeft, true)
      ->wrap = false;
  UiBuilder::Label("Subtitle", titleBox, {0.f, 0.f}, {40.f, 26.f}, {830.f, 60.f}, "Buy low, sell high, run the best lot in town.",
                   36.f, C::kDim, eng::TextAnchor::MiddleLeft);

  // CashBadge fills this in through its last argument and it is used right after, unchecked. The
  // mode page calls CashBadge without that argument, as its badge has no button to wire.
  eng::Button* plus = nullptr;
  m.main->currency = W::CashBadge("Cash", page, {1.f, 1.f}, {-60.f, -60.f}, &plus);
  plus->gameObject().SetName("CashPlus");
  // The leading spaces in the label leave room for the play icon placed at the button's left edge
  // on the next line.
  eng::Button* freeCash = W::BigButton("FreeCashButton", page, {1.f, 1.f}, {-60.f, -200.f}, {440.f, 116.f}, "   Free cash", C::kGreen);
  UiBuilder::Panel("Icon", &freeCash->gameObject(), {0.f, 0.5f}, {40.f, 0.f}, {52.f, 52.f}, C::kWhite, 0.f, "play")->raycastTarget = false;

  // The garage straight from the first page: browse, buy and upgrade at any
  // time (its play button waits for a mode chosen on the mode page).
  eng::Button* garage = W::BigButton("GarageButton", page, {1.f, 1.f}, {-60.f, -340.f}, {440.f, 116.f}, "GARAGE", C::kSlate);
  m.Click(garage);
  // Bindings name Main's methods as text, so the compiler does not check them. Renaming a Main
  // method means changing the matching strings here too.
  m.Bind(garage, "LoadAsync", MainMenuScene::kGarageScene);
  // The gate names the same scene the button loads; keep the two in step when either changes.
  GateOn(garage, MainMenuScene::kGarageScene);

  eng::Button* play = W::BigButton("PlayButton", page, {0.f, 0.f}, {50.f, 520.f}, {640.f, 150.f}, "PLAY", C::kOrange);
  m.Bind(play, "Next", "Modes");
  eng::Button* career = W::BigButton("CareerButton", page, {0.f, 0.f}, {50.f, 350.f}, {640.f, 124.f}, "CAREER", C::kBlue);
  m.Bind(career, "LoadFunction", "Modes");
  GateOn(career, Main::kDealershipScene);

  // One round button of the dock. `op` is the name of the Main method the button calls, without an
  // argument.
  struct Link {
    const char* name;
    const char* icon;
    const char* caption;
    const char* op;
    glm::vec4 color;
  };
  const Link links[] = {{"SettingsButton", "menu", "Settings", "OpenSettings", C::kBlue},
                        {"RateUsButton", "star", "Rate us", "RateUsLink", C::kGold},
                        {"MoreGamesButton", "plus", "More games", "MoreGames", C::kGreen},
                        {"PrivacyButton", "i", "Privacy", "PrivacyPolicyLink", C::kSlate},
                        {"QuitButton", "close", "Quit", "OnClickExit", C::kRed}};
  // The dock is only a backdrop: the buttons are children of the page, not of the dock, and show
  // on top because they are created after it.
  eng::Image* dock = UiBuilder::Panel("Dock", page, {0.f, 0.f}, {50.f, 104.f}, {904.f, 196.f}, C::kPanel, 40.f);
  dock->shadowColor = C::kShadow;
  // Five buttons of 120 at a pitch of 176 run from 90 to 90 + 4 * 176 + 120 = 914. The dock spans
  // 50 to 954, which leaves 40 at both ends; another link needs a wider dock or a smaller pitch.
  float x = 90.f;
  for (const Link& l : links) {
    eng::Button* b = W::IconButton(l.name, page, {0.f, 0.f}, {x, 162.f}, 120.f, l.icon, l.color, l.caption);
    m.Bind(b, l.op);
    // With nothing open over the first page, the back key asks to quit.
    if (std::string(l.name) == "QuitButton") m.main->quitKey = eng::KeyTarget::Mark(b, eng::KeyRole::WhenNothingOpen);
    x += 176.f;
  }
  m.Click(plus);
  m.Click(freeCash);
  return {plus, freeCash};
}

// --- mode page -------------------------------------------------------------------

constexpr glm::vec2 kCardSize{396.f, 350.f};

struct CardLook {
  const char* name;
  const char* title;
  const char* blurb;
  glm::vec4 color;
};

// Makes just the look of a card. Its clicks, gate and lock are added by BuildModePage, and the
// button's own label stays empty because the title is a separate label under the badge.
eng::Button* ModeCard(SceneObject* parent, const CardLook& s, glm::vec2 position) {
  eng::Button* card = W::BigButton(s.name, parent, {0.f, 1.f}, position, kCardSize, "", s.color);
  SceneObject* o = &card->gameObject();
  eng::Image* badge = UiBuilder::Panel("Badge", o, {0.5f, 1.f}, {0.f, -28.f}, {170.f, 130.f}, {1.f, 1.f, 1.f, 0.22f}, 34.f);
  W::CarGlyph("Car", &badge->gameObject(), {0.5f, 0.5f}, {0.f, -4.f}, 140.f, C::kWhite);
  UiBuilder::Label("Name", o, {0.5f, 1.f}, {0.f, -170.f}, {370.f, 64.f}, s.title, 50.f, C::kWhite, eng::TextAnchor::MiddleCenter, true)
      ->wrap = false;
  UiBuilder::Label("Blurb", o, {0.5f, 1.f}, {0.f, -234.f}, {350.f, 80.f}, s.blurb, 28.f, {1.f, 1.f, 1.f, 0.92f},
                   eng::TextAnchor::UpperCenter);
  return card;
}

// A mode's lock (hint under a padlock, over the whole card), its new-mode
// marker and its unlock sparkle; the three objects start hidden but the lock.
struct ModeLock {
  // Plain pointers to children of the card, handed back so that the caller can store them in the
  // Main fields of the right mode.
  SceneObject* lock;
  SceneObject* newIcon;
  SceneObject* sparkle;
};

ModeLock Lock(eng::Button* card, const std::string& hint) {
  SceneObject* o = &card->gameObject();
  // Reuses the gate from GateOn, so that one component knows both the missing scene and the lock.
  // The Open World card has no gate of its own and gets a bare one here.
  auto* gate = o->GetComponent<ComingSoon>();
  if (!gate) gate = o->AddComponent<ComingSoon>();  // no scene to wait for: the lock alone shuts the card
  // As large as the card, so it hides the badge, title and blurb made before it. It stays active
  // here; taking it away is left to Main, which receives the pointer.
  eng::Image* lock = UiBuilder::Panel("Lock", o, {0.5f, 0.5f}, {0.f, 0.f}, kCardSize, {0.05f, 0.07f, 0.12f, 0.92f}, 28.f);
  W::Padlock("Padlock", &lock->gameObject(), {0.5f, 1.f}, {0.f, -60.f}, 120.f, C::kGold);
  UiBuilder::Label("Hint", &lock->gameObject(), {0.5f, 0.f}, {0.f, 40.f}, {340.f, 130.f}, hint, 32.f, C::kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  gate->lock = &lock->gameObject();

  eng::Image* fresh = UiBuilder::Panel("New", o, {1.f, 1.f}, {22.f, -70.f}, {130.f, 64.f}, C::kGold, 32.f);
  fresh->outlineColor = C::kWhite;
  fresh->outlineWidth = 4.f;
  UiBuilder::Label("Label", &fresh->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {130.f, 64.f}, "NEW!", 36.f, C::kInk,
                   eng::TextAnchor::MiddleCenter, true);
  // The marker sticks out over the card's corner; letting taps through keeps that corner part of
  // the card's button.
  UiBuilder::PassTapsThrough(fresh->gameObject());
  fresh->gameObject().SetActive(false);

  // A plain scene object rather than a UI panel, since it carries a particle system; UnlockSparkle
  // is given the card's rectangle as its anchor.
  SceneObject* sparkle = eng::SceneObject::Create("Sparkle", o);
  auto* follow = sparkle->AddComponent<UnlockSparkle>();
  follow->anchor = eng::RectTransform::Of(*o);
  auto* burst = sparkle->AddComponent<eng::ParticleSystem>();
  // With playOnEnable set and the object inactive, switching the object on is enough to start the
  // sparkle.
  burst->playOnEnable = true;
  burst->loop = true;
  // Slightly longer than the 1.3 second lifetime below, so one burst has died out before the next
  // begins.
  burst->loopInterval = 1.4f;
  burst->burstCount = 48;
  burst->speed = 2.2f;
  burst->spread = 1.f;
  burst->gravity = 1.5f;
  burst->lifetime = 1.3f;
  burst->size = 0.07f;
  burst->additive = true;
  burst->colors = {C::kGold, {1.f, 1.f, 1.f, 1.f}, {1.f, 0.7f, 0.2f, 1.f}};
  sparkle->SetActive(false);
  return {&lock->gameObject(), &fresh->gameObject(), sparkle};
}

// Stacks the icons of the modes on the same spot. None is hidden here; showing just the current
// one is Main's job, through currentModeSprites.
void BuildModeIcons(const MenuBindings& m, SceneObject* box) {
  struct Icon {
    const char* name;
    const char* blurb;
    glm::vec4 color;
  };
  // One per mode number: 0 plays the dealership, every other number the
  // racing scene (the ride scenes leave 1 or 3 behind).
  const Icon icons[] = {{"Career", "Run the dealership", C::kOrange},
                        {"Street Race", "Race across town", C::kRed},
                        {"Street Race", "Race across town", C::kRed},
                        {"Street Race", "Race across town", C::kRed}};
  // Numbers the object names from 0 in table order. The icons are pushed in that same order, so an
  // icon's index in currentModeSprites is its mode number; reordering the table changes which mode
  // gets which picture.
  int n = 0;
  for (const Icon& i : icons) {
    eng::Image* frame = UiBuilder::Panel("ModeIcon" + std::to_string(n++), box, {0.5f, 1.f}, {0.f, -130.f}, {300.f, 300.f}, i.color, 40.f);
    frame->outlineColor = C::kWhite;
    frame->outlineWidth = 6.f;
    W::CarGlyph("Car", &frame->gameObject(), {0.5f, 0.5f}, {0.f, 40.f}, 220.f, C::kWhite);
    UiBuilder::Label("Name", &frame->gameObject(), {0.5f, 0.f}, {0.f, 70.f}, {290.f, 60.f}, i.name, 44.f, C::kWhite,
                     eng::TextAnchor::MiddleCenter, true);
    UiBuilder::Label("Blurb", &frame->gameObject(), {0.5f, 0.f}, {0.f, 24.f}, {290.f, 44.f}, i.blurb, 28.f, {1.f, 1.f, 1.f, 0.9f},
                     eng::TextAnchor::MiddleCenter);
    // The icon's sides reach 14 units under the arrow buttons and it has no click of its own, so
    // it must not take taps.
    UiBuilder::PassTapsThrough(frame->gameObject());
    m.main->currentModeSprites.push_back(&frame->gameObject());
  }
}

// Returns the "Career Days" card, which opens the level grid.
eng::Button* BuildModePage(const MenuBindings& m) {
  // Hidden until Main or a binding shows it. The page has two halves: the Quick Play box on the
  // left, which starts the mode currently chosen, and the six mode cards on the right, which
  // choose one.
  SceneObject* page = Page("ModesMenu", m.canvas, false);
  m.main->modesMenu = page;
  W::PageTitle(page, "Choose a Mode");
  eng::Button* back = W::IconButton("ModesBack", page, {0.f, 1.f}, {60.f, -50.f}, 120.f, "arrow_left", C::kPanelLight);
  eng::KeyTarget::Mark(back, eng::KeyRole::Close);
  m.Bind(back, "LoadFunction", "Menu");
  // The quit button's back-key mark works only while canExit is set, so the way back to the menu
  // sets it again.
  m.Bind(back, "CanExitGame", true);
  // The advert panel is not built yet. The null argument leaves this CloseAfterDelay binding open,
  // and AimCloseBindings fills it in at the end of Build.
  m.Close(back, nullptr);
  m.main->currencyOnMode = W::CashBadge("Cash", page, {1.f, 1.f}, {-60.f, -50.f});

  // Quick play: the current mode's icon, switched with the arrows.
  eng::Image* quick = UiBuilder::Panel("QuickPlayPanel", page, {0.f, 0.f}, {60.f, 130.f}, {520.f, 770.f}, C::kPanel, 36.f);
  quick->shadowColor = C::kShadow;
  SceneObject* box = &quick->gameObject();
  UiBuilder::Label("Header", box, {0.5f, 1.f}, {0.f, -30.f}, {480.f, 70.f}, "Quick Play", 50.f, C::kWhite, eng::TextAnchor::MiddleCenter, true);
  BuildModeIcons(m, box);
  // The sign of x picks the side: 14 anchors to the left edge and moves inward, -14 does the same
  // from the right edge. Both arrows make the same call, with no direction passed.
  for (auto [name, icon, x] : {std::tuple{"PrevMode", "arrow_left", 14.f}, std::tuple{"NextMode", "arrow_right", -14.f}}) {
    eng::Button* arrow = W::IconButton(name, box, {x > 0.f ? 0.f : 1.f, 1.f}, {x, -220.f}, 110.f, icon, C::kPanelLight);
    m.Click(arrow);
    m.Bind(arrow, "ChangeModeSelected");
  }
  eng::Button* quickPlay = W::BigButton("QuickPlay", box, {0.5f, 0.f}, {0.f, 40.f}, {440.f, 140.f}, "PLAY", C::kOrange);
  m.Click(quickPlay);
  m.Bind(quickPlay, "PlayMode");
  // No fixed scene: the gate follows whichever scene the current mode number would start, so the
  // button can shut and open as the mode is switched.
  GateOn(quickPlay, "");

  // The modes, three by two.
  const CardLook looks[] = {{"CareerCard", "Career", "Buy, polish and sell used cars", C::kOrange},
                            {"CareerDaysCard", "Career Days", "51 working days, one at a time", C::kBlue},
                            {"RacingCard", "Street Race", "Race the fastest cars in town", C::kRed},
                            {"ParkingCard", "Parking", "Park it perfect against the clock", C::kGreen},
                            {"OpenWorldCard", "Open World", "Drive passengers around town", {0.10f, 0.62f, 0.66f, 1.f}},
                            {"FreeModeCard", "Free Ride", "Roam the town as you like", {0.55f, 0.36f, 0.78f, 1.f}}};
  // Indexed like `looks`, and the bindings below use bare indices, so a new or moved entry in the
  // table means renumbering them.
  eng::Button* cards[6];
  // Column is i % 3 and row is i / 3. Card 5 is column 2, row 1, at x = 640 + 2 * 420 = 1480 and y
  // = -200 - 385 = -585. With cards of 396 by 350 the gaps are 24 across and 35 down.
  for (int i = 0; i < 6; ++i)
    cards[i] = ModeCard(page, looks[i], {640.f + static_cast<float>(i % 3) * 420.f, -200.f - static_cast<float>(i / 3) * 385.f});
  for (eng::Button* c : cards) m.Click(c);

  // Clicks run in the order they were bound, so the mode number is set before Modes is called.
  m.Bind(cards[0], "SetModeNumber", 0);
  m.Bind(cards[0], "Modes", "Career");
  GateOn(cards[0], Main::kDealershipScene);

  m.Bind(cards[1], "SelectMode", CareerLevels::kCareerMode);
  GateOn(cards[1], Main::kDealershipScene);  // its levels are played in the dealership
  // (it opens the level grid: bound once the grid page exists, in Build)

  m.Bind(cards[2], "SetModeNumber", 1);
  m.Bind(cards[2], "Modes", "Racing");
  GateOn(cards[2], Main::kRacingScene);

  // The parking scene is only passed to SelectMode; what the card itself loads is the garage,
  // which is why the gate below checks the garage.
  m.Bind(cards[3], "SelectMode", MainMenuScene::kParkingScene);
  m.Bind(cards[3], "LoadAsync", MainMenuScene::kGarageScene);
  GateOn(cards[3], MainMenuScene::kGarageScene);
  // The hint is just text and nothing here tests it. The conditions belong to Main's unlock code,
  // so wording and rule have to be changed together.
  const ModeLock parking = Lock(cards[3], "Finish a career day to unlock");
  m.main->parkingLockPanel = parking.lock;
  m.main->parkingNewIcon = parking.newIcon;
  m.main->parkingUnlockParticle = parking.sparkle;

  // Loads no scene itself, hence no GateOn: the day and night cards choose the scene and carry
  // their own gates.
  m.Bind(cards[4], "Modes", "OpenWorld");
  const ModeLock openWorld = Lock(cards[4], "Finish a parking level to unlock");
  m.main->openWorldLockPanel = openWorld.lock;
  m.main->openWorldNewIcon = openWorld.newIcon;
  m.main->openWorldUnlockParticle = openWorld.sparkle;

  // Same pattern as the parking card: remember the scene, then go through the garage, with the
  // gate on the garage.
  m.Bind(cards[5], "SelectMode", MainMenuScene::kFreeModeScene);
  m.Bind(cards[5], "LoadAsync", MainMenuScene::kGarageScene);
  GateOn(cards[5], MainMenuScene::kGarageScene);
  const ModeLock freeMode = Lock(cards[5], "Finish an open-world ride to unlock");
  m.main->freeModeLockPanel = freeMode.lock;
  m.main->freeModeNewIcon = freeMode.newIcon;
  m.main->freeModeUnlockParticle = freeMode.sparkle;
  // "Coming soon" reads over a lock too.
  for (eng::Button* c : cards)
    if (auto* gate = c->gameObject().GetComponent<ComingSoon>(); gate && gate->ribbon) gate->ribbon->transform().SetAsLastSibling();
  return cards[1];
}

// --- career level grid -------------------------------------------------------------

constexpr int kColumns = 5;
constexpr glm::vec2 kCell{230.f, 196.f};
constexpr glm::vec2 kGap{24.f, 24.f};
constexpr float kGridPad = 12.f;
// Width fits the columns exactly: 5 * 230 + 4 * 24 + 2 * 12 = 1270. The height does not fit whole
// rows: at a pitch of 220 the fourth row starts at 672, so 68 units of it show and hint at more
// below.
constexpr glm::vec2 kView{kColumns * kCell.x + (kColumns - 1) * kGap.x + 2.f * kGridPad, 740.f};

// Builds one day of the grid in its locked state: the locked cover is on, the highlight and the
// star are off. Main changes this later through the arrays filled at the end.
void BuildLevelCell(const MenuBindings& m, SceneObject* content, int i) {
  const int row = i / kColumns, col = i % kColumns;
  eng::Button* cell = W::BigButton("Level" + std::to_string(i), content, {0.f, 1.f}, {0.f, 0.f}, kCell, "", {0.93f, 0.94f, 0.97f, 1.f});
  eng::RectTransform* rt = eng::RectTransform::Of(cell->gameObject());
  rt->pivot = {0.5f, 1.f};  // the grid snaps a cell's top edge to the top of the view
  // Half a cell is added to x because the pivot is at the middle of the top edge. Index 7 is row
  // 1, column 2: x = 12 + 2 * 254 + 115 = 635, y = -(12 + 220) = -232.
  rt->anchoredPosition = {kGridPad + static_cast<float>(col) * (kCell.x + kGap.x) + kCell.x * 0.5f,
                          -(kGridPad + static_cast<float>(row) * (kCell.y + kGap.y))};
  SceneObject* o = &cell->gameObject();
  const std::string day = "Day " + std::to_string(i + 1);

  // Made before the labels so that it tints the cell behind them; 12 units smaller than the cell,
  // it leaves a rim of 6 all round.
  eng::Image* highlight = UiBuilder::Panel("SelectedBG", o, {0.5f, 0.5f}, {0.f, 0.f}, kCell - 12.f, {1.f, 0.86f, 0.45f, 1.f}, 22.f);
  highlight->raycastTarget = false;
  highlight->gameObject().SetActive(false);
  UiBuilder::Label("Number", o, {0.5f, 1.f}, {0.f, -26.f}, {kCell.x, 80.f}, day, 50.f, C::kInk, eng::TextAnchor::MiddleCenter, true);
  eng::Text* status = UiBuilder::Label("Status", o, {0.5f, 0.f}, {0.f, 26.f}, {kCell.x, 50.f}, "Locked", 32.f, C::kSlate,
                                       eng::TextAnchor::MiddleCenter, true);
  // Covers the day and status labels below it, so it repeats the day number in its own colours.
  eng::Image* locked = UiBuilder::Panel("LockedBG", o, {0.5f, 0.5f}, {0.f, 0.f}, kCell, {0.17f, 0.20f, 0.28f, 1.f}, 28.f);
  locked->raycastTarget = false;
  UiBuilder::Label("Number", &locked->gameObject(), {0.5f, 1.f}, {0.f, -20.f}, {kCell.x, 70.f}, day, 44.f, {0.66f, 0.71f, 0.80f, 1.f},
                   eng::TextAnchor::MiddleCenter, true);
  W::Padlock("Padlock", &locked->gameObject(), {0.5f, 0.f}, {-34.f, 22.f}, 64.f, {0.66f, 0.71f, 0.80f, 1.f});
  eng::Image* ad = UiBuilder::Panel("Advert", &locked->gameObject(), {0.5f, 0.f}, {40.f, 24.f}, {64.f, 64.f}, C::kGreen, 0.f, "circle");
  UiBuilder::Panel("Play", &ad->gameObject(), {0.5f, 0.5f}, {3.f, 0.f}, {30.f, 30.f}, C::kWhite, 0.f, "play");
  // A locked cell must still be tappable, because that tap is how a day ahead is opened with a
  // video. This lets the cover's children pass taps to the cell as well.
  UiBuilder::PassTapsThrough(locked->gameObject());
  // Created after the locked cover, so the star stays visible on a locked cell too.
  eng::Image* marker = UiBuilder::Panel("Marker", o, {1.f, 1.f}, {16.f, 16.f}, {72.f, 72.f}, C::kOrange, 0.f, "star");
  marker->raycastTarget = false;
  marker->gameObject().SetActive(false);

  // Passes the index counted from 0, while the label counts from 1: tapping "Day 8" calls
  // LoadCareerModeLevel with 7.
  m.Bind(cell, "LoadCareerModeLevel", i);
  // The five arrays grow together, one entry per cell, and an index means the same cell in all of
  // them. Cells must therefore be built once each, in rising order, with no push skipped.
  m.main->careerLevels.push_back(cell);
  m.main->careerLevelsSelectedBG.push_back(&highlight->gameObject());
  m.main->careerLevelsLockedBG.push_back(&locked->gameObject());
  m.main->careerLevelsStatus.push_back(status);
  m.main->careerLevelSelected.push_back(marker);
}

// Lays out the career grid in a vertical scroll view, with a side panel next to it. The cells'
// number comes from CareerLevels::kCellCount, and the content height is worked out from it.
void BuildLevelsPage(const MenuBindings& m) {
  SceneObject* page = Page("CareerModeLevels", m.canvas, false);
  m.main->careerModeLevels = page;
  W::PageTitle(page, "Career Days");
  eng::Button* back = W::IconButton("LevelsBack", page, {0.f, 1.f}, {60.f, -50.f}, 120.f, "arrow_left", C::kPanelLight);
  // Of the two ways out, the arrow is the one the back key presses; it leads to the mode page,
  // while the Menu pill leaves for the menu.
  eng::KeyTarget::Mark(back, eng::KeyRole::Close);
  m.Bind(back, "Next", "Modes");
  eng::Button* home = PillButton("LevelsMenu", page, {1.f, 1.f}, {-60.f, -50.f}, "Menu", C::kPanelLight);
  m.Bind(home, "LoadFunction", "ModesLevel");
  m.Bind(home, "CanExitGame", true);
  m.Close(home, nullptr);

  // 40 units larger than the view, which is centred in it, so a border of 20 shows on each side.
  eng::Image* frame = UiBuilder::Panel("GridFrame", page, {0.f, 0.f}, {60.f, 120.f}, kView + 40.f, C::kPanel, 36.f);
  frame->shadowColor = C::kShadow;
  SceneObject* view = UiBuilder::Rect("Scroll", &frame->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, kView);
  view->AddComponent<eng::Image>()->color = {0.f, 0.f, 0.f, 0.f};  // takes the drags between cells
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  view->AddComponent<ScrollToFocus>()->lookAhead = kCell.y + kGap.y;  // the next row stays in reach of the arrows

  // Rounds up so that a partly filled last row counts. With 51 cells, for example, (51 + 4) / 5
  // gives 11 rows.
  const int rows = (CareerLevels::kCellCount + kColumns - 1) / kColumns;
  SceneObject* content = UiBuilder::Rect("Content", view, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  eng::RectTransform* crt = eng::RectTransform::Of(*content);
  // Stretched between the view's left and right edges, so the zero width in sizeDelta below means
  // "as wide as the view"; only the height is a real size. For 11 rows it is 24 + 11 * 196 + 10 *
  // 24 = 2420.
  crt->anchorMin = {0.f, 1.f};
  crt->anchorMax = {1.f, 1.f};
  crt->sizeDelta = {0.f, 2.f * kGridPad + static_cast<float>(rows) * kCell.y + static_cast<float>(rows - 1) * kGap.y};
  scroll->content = crt;
  // Main's SnapTo works on a scroll view and its content, so both are kept along with the cells.
  m.main->cM_ScrollerRect = scroll;
  m.main->cM_LevelContainer = crt;
  for (int i = 0; i < CareerLevels::kCellCount; ++i) BuildLevelCell(m, content, i);

  // Beside the grid: how it works, and the way to play the day picked last.
  eng::Image* side = UiBuilder::Panel("Side", page, {1.f, 0.f}, {-60.f, 120.f}, {470.f, 780.f}, C::kPanel, 36.f);
  side->shadowColor = C::kShadow;
  SceneObject* info = &side->gameObject();
  UiBuilder::Label("Hint", info, {0.5f, 1.f}, {0.f, -40.f}, {410.f, 300.f},
                   "Tap a day to play it.\n\nDays ahead of you open early with a short video.", 36.f, C::kWhite, eng::TextAnchor::UpperLeft);
  // The legend for the cells' Marker: same star, same orange. Change both together.
  UiBuilder::Panel("Star", info, {0.f, 1.f}, {30.f, -380.f}, {64.f, 64.f}, C::kOrange, 0.f, "star");
  UiBuilder::Label("StarNote", info, {0.f, 1.f}, {110.f, -380.f}, {340.f, 64.f}, "Your next day", 34.f, C::kDim, eng::TextAnchor::MiddleLeft);
  eng::Button* play = W::BigButton("LevelsPlay", info, {0.5f, 0.f}, {0.f, 50.f}, {400.f, 140.f}, "PLAY", C::kOrange);
  m.Click(play);
  m.Bind(play, "LoadNextScene");
  // Career days are played in the dealership, so this button shuts with the same scene as the
  // Career Days card.
  GateOn(play, Main::kDealershipScene);
}

// --- day or night ---------------------------------------------------------------------

void BuildDayNightPage(const MenuBindings& m) {
  // Offers the open world by day or by night. Both cards remember their scene and then load the
  // garage; the night card also has a lock and a button that opens it with videos.
  SceneObject* page = Page("DayNightPanel", m.canvas, false);
  m.main->dayNightPanel = page;
  W::PageTitle(page, "Open World");
  eng::Button* back = W::IconButton("DayNightBack", page, {0.f, 1.f}, {60.f, -50.f}, 120.f, "arrow_left", C::kPanelLight);
  eng::KeyTarget::Mark(back, eng::KeyRole::Close);
  m.Bind(back, "Next", "Modes");
  eng::Button* home = PillButton("DayNightMenu", page, {1.f, 1.f}, {-60.f, -50.f}, "Menu", C::kPanelLight);
  // m.Bind calls a method of Main, while W::Bind takes the target object itself; here the page
  // switches itself off before Main's Back runs.
  W::Bind(home, page, "", "SetActive", false);
  m.Bind(home, "Back");
  m.Bind(home, "CanExitGame", true);

  struct Time {
    const char* name;
    const char* title;
    const char* scene;
    glm::vec4 sky, orb;
    float x;
  };
  // The scene pointers borrow from the MainMenuScene constants and are copied into a string when
  // bound, so the table need not outlive this function.
  const Time times[] = {{"DayCard", "Day", MainMenuScene::kDayScene.c_str(), {0.35f, 0.68f, 0.98f, 1.f}, {1.f, 0.84f, 0.25f, 1.f}, -330.f},
                        {"NightCard", "Night", MainMenuScene::kNightScene.c_str(), {0.12f, 0.14f, 0.38f, 1.f}, {0.92f, 0.93f, 1.f, 1.f}, 330.f}};
  for (const Time& t : times) {
    eng::Button* card = W::BigButton(t.name, page, {0.5f, 0.5f}, {t.x, -10.f}, {580.f, 640.f}, "", t.sky);
    SceneObject* o = &card->gameObject();
    UiBuilder::Panel("Orb", o, {0.5f, 1.f}, {0.f, -60.f}, {170.f, 170.f}, t.orb, 0.f, "circle")->raycastTarget = false;
    W::CarGlyph("Car", o, {0.5f, 0.5f}, {0.f, -30.f}, 300.f, C::kWhite);
    UiBuilder::Label("Name", o, {0.5f, 0.f}, {0.f, 120.f}, {540.f, 90.f}, t.title, 72.f, C::kWhite, eng::TextAnchor::MiddleCenter, true);
    m.Click(card);
    m.Bind(card, "SelectMode", std::string(t.scene));
    m.Bind(card, "LoadAsync", MainMenuScene::kGarageScene);
    GateOn(card, MainMenuScene::kGarageScene);
    // Compared as strings, since comparing the two pointers would not compare the text. Everything
    // below is for the night card alone.
    if (std::string(t.name) != "NightCard") continue;

    eng::Image* lock = UiBuilder::Panel("NightModeUnlockPanel", o, {0.5f, 0.5f}, {0.f, 0.f}, {580.f, 640.f}, {0.03f, 0.04f, 0.10f, 0.86f}, 28.f);
    W::Padlock("Padlock", &lock->gameObject(), {0.5f, 1.f}, {0.f, -60.f}, 130.f, C::kGold);
    UiBuilder::Label("Hint", &lock->gameObject(), {0.5f, 0.5f}, {0.f, 40.f}, {500.f, 140.f}, "Watch 2 videos or finish 10 rides to unlock",
                     36.f, C::kWhite, eng::TextAnchor::MiddleCenter, true);
    // "0/2" is just the starting text. Main keeps the label to show the count, and the 2 here has
    // to match the number in the hint above.
    m.main->unlockVideoCount = UiBuilder::Label("Count", &lock->gameObject(), {0.5f, 0.5f}, {0.f, -60.f}, {300.f, 70.f}, "0/2", 56.f,
                                                C::kGold, eng::TextAnchor::MiddleCenter, true);
    m.main->nightModeUnlockPanel = &lock->gameObject();
    // Relies on the GateOn call earlier in the loop: the gate is used without a null check, as is
    // its ribbon further down.
    card->gameObject().GetComponent<ComingSoon>()->lock = &lock->gameObject();
    // A child of the card and not of the lock, made after it so that it lies on top and can be
    // tapped. Hiding the lock does not hide this button, so Main gets its own reference to it.
    eng::Button* watch = W::BigButton("NightUnlockButton", o, {0.5f, 0.f}, {0.f, 40.f}, {460.f, 124.f}, "   Watch video", C::kGreen);
    UiBuilder::Panel("Icon", &watch->gameObject(), {0.f, 0.5f}, {44.f, 0.f}, {52.f, 52.f}, C::kWhite, 0.f, "play")->raycastTarget = false;
    m.Click(watch);
    m.Bind(watch, "RewardedAdForUnlockNightMode", "_NightMode_Unlock");
    m.main->nightModeLockBtn = &watch->gameObject();
    // Moves the ribbon over both the lock and the video button, which were added after it.
    card->gameObject().GetComponent<ComingSoon>()->ribbon->transform().SetAsLastSibling();
  }
}

// The advert panel is made after the buttons that close it: point their
// CloseAfterDelay bindings at it now.
void AimCloseBindings(SceneObject* canvas, SceneObject* advertPanel) {
  // The `true` includes inactive objects; without it the buttons of the hidden pages would be
  // skipped and their close bindings left without a panel. Bindings that already have a target are
  // left alone.
  for (eng::Button* b : canvas->GetComponentsInChildren<eng::Button>(true))
    for (eng::UiBinding& binding : b->onClick.bindings)
      if (binding.op == "CloseAfterDelay" && !binding.argObject) binding.argObject = advertPanel;
}

// Puts the scene together in dependency order. Main exists before the pages because each builder
// writes into its fields, and the pages exist before the bindings and panels that refer to them.
void Build(eng::Scene& scene) {
  MenuShowroom::Build(scene);
  BuildServices(scene);

  MenuBindings m;
  m.object = scene.CreateObject("Main");
  m.main = m.object->AddComponent<Main>();
  m.canvas = UiBuilder::Canvas("MenuCanvas", 0);

  const auto [plus, freeCash] = BuildFirstPage(m);
  eng::Button* careerDays = BuildModePage(m);
  BuildLevelsPage(m);
  // The grid shows before the mode page (the card's own page) goes.
  W::Bind(careerDays, m.main->careerModeLevels.get(), "", "SetActive", true);
  // The card is a child of the page this hides, so this comes last among its clicks.
  W::Bind(careerDays, m.main->modesMenu.get(), "", "SetActive", false);
  BuildDayNightPage(m);
  // Built after the pages so that it covers them; only now can the two buttons returned by the
  // first page be bound to it.
  SceneObject* offer = MenuPanels::WatchVideo(m);
  for (eng::Button* b : {plus, freeCash}) W::Bind(b, offer, "", "SetActive", true);
  MenuPanels::Settings(m);
  MenuPanels::Exit(m);
  // The argument is evaluated first, so the advert panel exists before the search starts. A button
  // made after this line with an open close binding would not be aimed.
  AimCloseBindings(m.canvas, MenuPanels::Advert(m));
  // Last on the canvas, so the loading overlay covers the pages and the other panels.
  MenuPanels::LoadingOverlay(m);

  // An unset variable gives null and a variable set to nothing gives an empty string; in both
  // cases the menu starts without the preview component.
  if (const char* page = std::getenv(MainMenuScene::kPreviewVariable); page && *page)
    m.object->AddComponent<MenuPreview>()->page = page;
}

}  // namespace

// The game:: prefix is needed: inside this member a plain Build would find MainMenuScene::Build
// and call itself without end.
void MainMenuScene::Build(eng::Scene& scene) { game::Build(scene); }

}  // namespace game
