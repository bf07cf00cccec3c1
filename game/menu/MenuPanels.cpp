/*
 * Builds the menu's overlays as object trees on the canvas and hands Main the pieces it works
 * with: the panel roots, the toggles, the progress fills and the percent texts. A builder makes
 * its root, hides it, stores it in Main, then adds the contents and ties the buttons to operations
 * by name. Nothing here shows a panel again; that is left to Main and to whoever gets a returned
 * root. The builders share only the MenuBindings they are given, whose main and canvas must be set
 * beforehand, as they are used without a check.
 */
#include "game/menu/MenuPanels.h"
#include "game/core/GameTitle.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/menu/Main.h"
#include "game/menu/MenuBindings.h"
#include "game/menu/MenuWidgets.h"

namespace game {
namespace {
using C = MenuWidgets::Colors;
using W = MenuWidgets;
using eng::SceneObject;
}  // namespace

void MenuPanels::Settings(const MenuBindings& m) {
  SceneObject* card = nullptr;
  SceneObject* panel = W::Modal("Settings", m.canvas, {860.f, 800.f}, "Settings", &card);
  panel->SetActive(false);
  m.main->settings = panel;

  // The toggles' two looks: a green tick and a grey cross.
  eng::Image* on = UiBuilder::Panel("SprOn", card, {0.f, 0.f}, {0.f, 0.f}, {10.f, 10.f}, C::kGreen, 0.f, "check");
  eng::Image* off = UiBuilder::Panel("SprOff", card, {0.f, 0.f}, {0.f, 0.f}, {10.f, 10.f}, {0.55f, 0.58f, 0.64f, 1.f}, 0.f, "close");
  // Both pictures are only held for Main to refer to. Left active, they would show as two small
  // marks in the card's corner.
  on->gameObject().SetActive(false);
  off->gameObject().SetActive(false);
  m.main->sprOn = on;
  m.main->sprOff = off;

  // One row of the card. The pointer to member lets a single loop fill a different field of Main
  // for each toggle.
  struct Row {
    const char* label;
    const char* name;
    const char* op;
    eng::Ref<eng::Button> Main::*field;
  };
  // The operations are plain strings that the compiler cannot check against Main, so a rename
  // there has to be repeated here, letter for letter.
  const Row rows[] = {{"Music", "MusicToggle", "SwitchMusic", &Main::music},
                      {"Sound", "SoundToggle", "SwitchSound", &Main::sound},
                      {"Vibration", "VibrationToggle", "SwitcVibration", &Main::vibration}};
  // The rows sit at -160, -302 and -444 from the card's top edge: the step of 142 is the row
  // height of 124 plus a gap of 18.
  float y = -160.f;
  for (const Row& r : rows) {
    eng::Image* line = UiBuilder::Panel(std::string(r.label) + "Row", card, {0.5f, 1.f}, {0.f, y}, {740.f, 124.f}, {0.90f, 0.92f, 0.96f, 1.f}, 30.f);
    UiBuilder::Label("Label", &line->gameObject(), {0.f, 0.5f}, {40.f, 0.f}, {400.f, 90.f}, r.label, 50.f, C::kInk,
                     eng::TextAnchor::MiddleLeft, true);
    eng::Image* plate = UiBuilder::Panel("Plate", &line->gameObject(), {1.f, 0.5f}, {-20.f, 0.f}, {116.f, 116.f}, C::kWhite, 0.f, "circle");
    plate->outlineColor = {0.75f, 0.78f, 0.84f, 1.f};
    plate->outlineWidth = 4.f;
    // The plate is only a backing: the picture of the same size on top of it carries the button
    // and takes the taps.
    plate->raycastTarget = false;
    eng::Image* picture = UiBuilder::Panel(r.name, &plate->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {116.f, 116.f}, C::kGreen, 0.f, "check");
    eng::Button* toggle = picture->gameObject().AddComponent<eng::Button>();
    m.Bind(toggle, r.op);
    // Stores the button in the field the row names; for the first row this is main->music =
    // toggle.
    m.main->*r.field = toggle;
    y -= 142.f;
  }
  eng::Button* done = W::BigButton("SettingsDone", card, {0.5f, 0.f}, {0.f, 40.f}, {420.f, 120.f}, "Done", C::kOrange);
  // The card has no cross, so Done takes the close role.
  eng::KeyTarget::Mark(done, eng::KeyRole::Close);
  m.Bind(done, "ApplySettings");
  // A second binding on the same button, added after ApplySettings; bindings add up rather than
  // replace each other.
  m.Bind(done, "StaticAds", "Settings");
}

void MenuPanels::Exit(const MenuBindings& m) {
  SceneObject* card = nullptr;
  SceneObject* panel = W::Modal("ExitPanel", m.canvas, {860.f, 520.f}, "Leaving already?", &card);
  panel->SetActive(false);
  m.main->exitPanel = panel;
  UiBuilder::Label("Question", card, {0.5f, 1.f}, {0.f, -170.f}, {760.f, 120.f}, "Do you want to quit the game?", 46.f, C::kInk,
                   eng::TextAnchor::MiddleCenter, true);
  eng::Button* yes = W::BigButton("QuitYes", card, {0.f, 0.f}, {60.f, 50.f}, {350.f, 124.f}, "Quit", C::kRed);
  m.Bind(yes, "OnQuit");
  eng::Button* no = W::BigButton("QuitNo", card, {1.f, 0.f}, {-60.f, 50.f}, {350.f, 124.f}, "Stay", C::kGreen);
  // Stay, not Quit, carries the close role, so dismissing the question counts as a no.
  eng::KeyTarget::Mark(no, eng::KeyRole::Close);
  m.Bind(no, "OnClickNoExit");
}

SceneObject* MenuPanels::WatchVideo(const MenuBindings& m) {
  SceneObject* card = nullptr;
  SceneObject* panel = W::Modal("WatchVideoPanel", m.canvas, {900.f, 600.f}, "Free Cash", &card);
  panel->SetActive(false);
  m.main->WatchVideoPanel = panel;
  eng::Image* coin = UiBuilder::Panel("Coin", card, {0.5f, 1.f}, {0.f, -160.f}, {130.f, 130.f}, C::kGold, 0.f, "circle");
  coin->outlineColor = {0.85f, 0.55f, 0.05f, 1.f};
  coin->outlineWidth = 7.f;
  UiBuilder::Label("Dollar", &coin->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {130.f, 130.f}, "$", 84.f, {0.55f, 0.33f, 0.02f, 1.f},
                   eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("Offer", card, {0.5f, 1.f}, {0.f, -300.f}, {800.f, 110.f},
                   "Watch a short video and get <color=#E08A00><b>1000 $</b></color>.", 42.f, C::kInk, eng::TextAnchor::MiddleCenter);
  // The leading spaces shift the words away from the play icon, which is drawn over the button's
  // left edge.
  eng::Button* watch = W::BigButton("WatchVideo", card, {0.5f, 0.f}, {0.f, 44.f}, {480.f, 128.f}, "   Watch video", C::kGreen);
  UiBuilder::Panel("Icon", &watch->gameObject(), {0.f, 0.5f}, {48.f, 0.f}, {54.f, 54.f}, C::kWhite, 0.f, "play")->raycastTarget = false;
  m.Click(watch);
  // Added after the click sound; MenuPreview passes the same argument when it starts this advert
  // itself.
  m.Bind(watch, "RewardedAdForCoins", "_Menu_Coins");
  eng::Button* close = W::IconButton("CloseWatch", card, {1.f, 1.f}, {-10.f, -10.f}, 110.f, "close", C::kRed);
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  m.Click(close);
  // This binding bypasses Main, which m.Bind would always aim at: it targets the panel's own
  // SetActive with false, so closing the offer needs no operation in Main.
  W::Bind(close, panel, "", "SetActive", false);
  return panel;
}

SceneObject* MenuPanels::Advert(const MenuBindings& m) {
  SceneObject* card = nullptr;
  SceneObject* panel = W::Modal("LoadingAdPanel", m.canvas, {900.f, 420.f}, "Advertisement", &card);
  panel->SetActive(false);
  m.main->loadingAdPanel = panel;
  UiBuilder::Label("Note", card, {0.5f, 1.f}, {0.f, -160.f}, {800.f, 70.f}, "A short advert is coming up...", 42.f, C::kInk,
                   eng::TextAnchor::MiddleCenter);
  // The field receives the bar's fill image, not its track, so progress is shown by writing
  // fillAmount, which starts at 0.
  m.main->loadingAdSlider = W::ProgressBar("Bar", card, {0.5f, 0.f}, {-60.f, 70.f}, {640.f, 48.f}, C::kOrange);
  m.main->loadingAdPer = UiBuilder::Label("Percent", card, {1.f, 0.f}, {-40.f, 60.f}, {140.f, 70.f}, "0%", 44.f, C::kInk,
                                          eng::TextAnchor::MiddleRight, true);
  // Returned so the caller can aim buttons at it that were bound earlier through
  // MenuBindings::Close with a null panel.
  return panel;
}

void MenuPanels::LoadingOverlay(const MenuBindings& m) {
  // Uses a plain stretched image instead of Modal, as there is no card or title bar. At 97 percent
  // opacity it all but hides what lies on the canvas below it.
  SceneObject* overlay = UiBuilder::Stretch("Loading", m.canvas);
  overlay->AddComponent<eng::Image>()->color = {0.05f, 0.08f, 0.16f, 0.97f};
  overlay->SetActive(false);
  m.main->loading = overlay;
  UiBuilder::Label("Title", overlay, {0.5f, 0.5f}, {0.f, 160.f}, {1200.f, 130.f}, kGameTitle, 96.f, C::kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("Note", overlay, {0.5f, 0.5f}, {0.f, 50.f}, {1000.f, 70.f}, "Opening the lot...", 44.f, C::kDim, eng::TextAnchor::MiddleCenter);
  m.main->loadingBar = W::ProgressBar("Bar", overlay, {0.5f, 0.5f}, {0.f, -70.f}, {1000.f, 56.f}, C::kOrange);
  m.main->loadingPer = UiBuilder::Label("Percent", overlay, {0.5f, 0.5f}, {0.f, -160.f}, {300.f, 80.f}, "0%", 52.f, C::kWhite,
                                        eng::TextAnchor::MiddleCenter, true);
}

}  // namespace game
