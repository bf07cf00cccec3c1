/*
 * Builds the parking mode's screens and wires them to the controller in both directions. The
 * builders place widgets on the canvas or the driving overlay and store references in
 * ParkingManager's fields, through which the controller can reach them. Taps go the other way: a
 * button carries a binding of component name, method name and optional argument that leads back to
 * the controller. Order matters, because the boost panel looks up a button the HUD has added to
 * the overlay, and the controller's vehicle list and overlay must be set before any of this runs.
 */
#include "game/parking/ParkingPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/menu/MenuWidgets.h"
#include "game/modes/CashLabel.h"
#include "game/modes/CompletePanel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/SpeedHandler.h"
#include "game/parking/ParkingManager.h"

namespace game {
namespace {

using eng::SceneObject;
using C = MenuWidgets::Colors;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Bindings name their target in plain text, so this must match the controller's type name, and the
// method strings below must match its public methods. The compiler checks neither after a rename.
const char* kController = "ParkingManager";

// Pairs the controller, whose fields receive the widgets, with its scene object, which the
// bindings target. It owns neither and lives only for one Build call.
struct Ctx {
  ParkingManager& m;
  SceneObject* self;
};

// Adds a button anchored at the parent's centre and binds its tap to the controller method named
// by op. An empty op leaves the button unbound; arg is handed to the binding for methods that take
// a parameter, such as an advert's placement name.
eng::Button* Btn(Ctx& c, SceneObject* parent, const std::string& name, glm::vec2 pos, const std::string& label,
                 glm::vec4 color, const std::string& op, eng::Value arg = {}, glm::vec2 size = {360.f, 110.f}) {
  eng::Button* b = MenuWidgets::BigButton(name, parent, kCentre, pos, size, label, color);
  if (!op.empty()) b->onClick.AddBinding(c.self, kController, op, std::move(arg));
  return b;
}

// The position is an offset from the parent's centre, with y pointing up: {-200, 190} lies to the
// left and above the middle.
eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 pos, const std::string& text, float size,
                 glm::vec4 color = C::kInk, glm::vec2 box = {700.f, 70.f}) {
  return UiBuilder::Label(name, parent, kCentre, pos, box, text, size, color);
}

// A modal card, hidden until the controller shows it.
SceneObject* Modal(SceneObject* canvas, const std::string& name, glm::vec2 size, const std::string& title,
                   SceneObject** card) {
  SceneObject* dim = MenuWidgets::Modal(name, canvas, size, title, card);
  dim->SetActive(false);
  return dim;
}

// Must run after the controller's Vehicles are filled, since the speed dial takes the list here,
// and before PauseAndBoost, which searches the overlay for the BoostBtn made here.
void Hud(Ctx& c, SceneObject* canvas, SceneObject* overlay) {
  // Anchors are fractions of the parent and offsets lead inwards from them: {0, 1} is the top left
  // corner, and {90, -80} moves the button right and down from it.
  eng::Button* pause = MenuWidgets::IconButton("PauseBtn", overlay, {0.f, 1.f}, {90.f, -80.f}, 110.f, "menu", C::kSlate);
  pause->onClick.AddBinding(c.self, kController, "LevelPause");
  eng::KeyTarget::Mark(pause, eng::KeyRole::WhenNothingOpen);
  eng::Button* boost =
      MenuWidgets::IconButton("BoostBtn", overlay, {1.f, 0.5f}, {-130.f, 150.f}, 150.f, "star", C::kOrange, "BOOST");
  boost->onClick.AddBinding(c.self, kController, "CheckGadget");

  eng::Image* dial = UiBuilder::Panel("SpeedDial", overlay, {0.5f, 0.f}, {0.f, 110.f}, {260.f, 150.f}, C::kPanel, 40.f);
  // The dial lies on the driving overlay, so it must not swallow touches meant for the controls.
  UiBuilder::PassTapsThrough(dial->gameObject());
  eng::Text* speed = UiBuilder::Label("SpeedText", &dial->gameObject(), kCentre, {0.f, 18.f}, {240.f, 90.f}, "0", 76.f,
                                      C::kWhite, eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("Unit", &dial->gameObject(), kCentre, {0.f, -45.f}, {240.f, 40.f}, "km/h", 30.f, C::kDim);
  auto* handler = dial->gameObject().AddComponent<SpeedHandler>();
  handler->vehicles = c.m.Vehicles;
  handler->textSpeed = eng::Ref<eng::Text>(speed);
  c.m.speedHandler = eng::Ref<SpeedHandler>(handler);

  c.m.currency = eng::Ref<eng::Text>(MenuWidgets::CashBadge("Cash", canvas, {1.f, 1.f}, {-300.f, -70.f}));
  // Reads back the field set just above, so the badge has to be stored first.
  CashLabel::On(c.m.currency.get());
  eng::Image* count = UiBuilder::Panel("ParkingsPill", canvas, {0.5f, 1.f}, {0.f, -70.f}, {420.f, 84.f}, C::kPanel, 42.f);
  UiBuilder::PassTapsThrough(count->gameObject());
  UiBuilder::Label("Caption", &count->gameObject(), kCentre, {-60.f, 0.f}, {260.f, 70.f}, "Parked", 40.f, C::kDim);
  c.m.totalNumberOfRides = eng::Ref<eng::Text>(UiBuilder::Label("TotalRides", &count->gameObject(), kCentre,
                                                                {110.f, 0.f}, {140.f, 70.f}, "0", 48.f, C::kGold,
                                                                eng::TextAnchor::MiddleCenter, true));

  eng::Image* fill = MenuWidgets::ProgressBar("ParkingBar", canvas, {0.5f, 1.f}, {0.f, -230.f}, {900.f, 64.f}, C::kGreen);
  // ProgressBar hands back the moving fill, not the whole bar, and the fill is what gets this name
  // and the caption as its child.
  fill->gameObject().SetName("ParkingFillBar");
  UiBuilder::Label("Parking", &fill->gameObject(), kCentre, {0.f, 0.f}, {860.f, 56.f}, "PARKING...", 38.f, C::kWhite);
  // Switching off the fill's parent hides the whole bar, track and caption included. Whoever shows
  // the bar must therefore switch on the parent, not just the stored fill.
  fill->transform().parent()->gameObject().SetActive(false);
  c.m.ParkingFillBar = eng::Ref<eng::Image>(fill);
}

// Builds the two end-of-level panels, both hidden. The reward labels start at "0" and are stored
// so that the controller can write the amounts.
void CompleteAndFailed(Ctx& c, SceneObject* canvas) {
  SceneObject* card = nullptr;
  SceneObject* done = Modal(canvas, "LevelCompletePanel", {1100.f, 760.f}, "PARKED!", &card);
  Label(card, "LevelCaption", {-200.f, 190.f}, "Parking reward", 44.f);
  c.m.levelRewardText = eng::Ref<eng::Text>(Label(card, "LevelReward", {260.f, 190.f}, "0", 56.f, C::kOrange, {300.f, 70.f}));
  Label(card, "BonusCaption", {-200.f, 100.f}, "Bonus", 44.f);
  c.m.bonusRewardText = eng::Ref<eng::Text>(Label(card, "BonusReward", {260.f, 100.f}, "0", 56.f, C::kOrange, {300.f, 70.f}));
  Label(card, "DoubleCaption", {-200.f, 10.f}, "Double it for a video", 40.f);
  c.m.doubleRewardText = eng::Ref<eng::Text>(Label(card, "DoubleReward", {260.f, 10.f}, "0", 56.f, C::kGreen, {300.f, 70.f}));
  // The button is kept as well as bound, because the controller has to reach it again once the
  // double reward is used up.
  c.m.doubleRewardBtn = eng::Ref<eng::Button>(Btn(c, card, "DoubleRewardBtn", {0.f, -110.f}, "Double reward", C::kGreen,
                                                 "RewardedAdForDoubleCoins", eng::Value(CompletePanel::kDoublePlacement),
                                                 {520.f, 110.f}));
  Btn(c, card, "CompleteHome", {-340.f, -270.f}, "Home", C::kSlate, "Home", {}, {300.f, 110.f});
  Btn(c, card, "CompleteRestart", {0.f, -270.f}, "Again", C::kBlue, "Restart", {}, {300.f, 110.f});
  Btn(c, card, "CompleteNext", {340.f, -270.f}, "Next", C::kOrange, "Next", {}, {300.f, 110.f});
  c.m.LevelCompletePanel = eng::Ref<SceneObject>(done);

  // Reuses card: Modal overwrites it, so everything added from here on lands on the failed panel.
  // Widgets for the complete panel must be added above this line.
  SceneObject* failed = Modal(canvas, "LevelFailedPanel", {1000.f, 640.f}, "CRASHED!", &card);
  Label(card, "Message", {0.f, 150.f}, "Too hard a knock, or off the lot.", 44.f, C::kInk, {900.f, 80.f});
  Btn(c, card, "FailedSkip", {0.f, 20.f}, "New lot for a video", C::kGreen, "RewardedAdForSkipLevel", eng::Value("_SkipLevel"),
      {560.f, 110.f});
  Btn(c, card, "FailedHome", {-200.f, -150.f}, "Home", C::kSlate, "Home");
  Btn(c, card, "FailedRestart", {200.f, -150.f}, "Try again", C::kBlue, "Restart");
  c.m.LevelFailedPanel = eng::Ref<SceneObject>(failed);
}

// Builds the pause and boost panels, both hidden. The boost panel has no field in the controller;
// only the two listeners at the end open and close it.
void PauseAndBoost(Ctx& c, SceneObject* canvas) {
  SceneObject* card = nullptr;
  SceneObject* pause = Modal(canvas, "LevelPausePanel", {1000.f, 820.f}, "PAUSED", &card);
  // Resume takes the Close role for the key while the panel is open, as the pause button takes the
  // key when nothing is.
  eng::KeyTarget::Mark(Btn(c, card, "Resume", {0.f, 200.f}, "Resume", C::kGreen, "Resume", {}, {560.f, 110.f}), eng::KeyRole::Close);
  Btn(c, card, "ChangeCar", {0.f, 70.f}, "Change car", C::kBlue, "ReplaceVehicle", {}, {560.f, 110.f});
  Btn(c, card, "PauseHome", {-150.f, -60.f}, "Home", C::kSlate, "Home", {}, {260.f, 110.f});
  Btn(c, card, "PauseRestart", {150.f, -60.f}, "Restart", C::kRed, "Restart", {}, {260.f, 110.f});
  eng::Image* offer = UiBuilder::Panel("WatchVideoPanel", card, kCentre, {0.f, -250.f}, {820.f, 150.f},
                                       C::kPanelLight, 28.f);
  // The amount comes from the offer's own constant, so the text follows when that changes.
  UiBuilder::Label("Offer", &offer->gameObject(), kCentre, {-150.f, 0.f}, {480.f, 110.f},
                   "Short of cash? Watch a video for " + std::to_string(FreeCashOffer::kRewardedCash), 34.f, C::kWhite);
  Btn(c, &offer->gameObject(), "FreeCoins", {250.f, 0.f}, "Watch", C::kGreen, "RewardedAdForCoins",
      eng::Value(FreeCashOffer::kPlacement), {240.f, 100.f});
  c.m.LevelPausePanel = eng::Ref<SceneObject>(pause);
  // The offer is a child of the pause card, so hiding the pause panel hides it too, whatever its
  // own state.
  c.m.watchVideoPanel = eng::Ref<SceneObject>(&offer->gameObject());

  // The boost: the gadget button hides the controls and asks for the
  // advert; this panel hands the wheel back, boosted.
  SceneObject* boost = Modal(canvas, "BoostPanel", {900.f, 480.f}, "BOOST", &card);
  // The 20 is typed into the text and does not follow ParkingManager::kBoostTopSpeed; change both
  // together.
  Label(card, "Message", {0.f, 60.f}, "+20 km/h top speed for this parking", 42.f, C::kInk, {820.f, 80.f});
  eng::Button* go = Btn(c, card, "BoostSpeed", {0.f, -110.f}, "Drive on", C::kOrange, "BoostSpeed", {}, {480.f, 110.f});
  eng::KeyTarget::Mark(go, eng::KeyRole::Close);
  eng::Ref<SceneObject> panel(boost);
  // Runs beside the BoostSpeed binding on the same button: the binding applies the boost, this
  // closes the panel. The captured reference is tested before use in case the panel is gone.
  go->onClick.AddListener([panel] {
    if (panel) panel->SetActive(false);
  });
  // Finds the button through the controller's overlay. With no overlay set, or no child called
  // "BoostBtn", nothing is attached and the boost panel has no way to open.
  if (eng::Transform* t = c.m.drivingControls ? c.m.drivingControls->transform().Find("BoostBtn") : nullptr)
    if (auto* b = t->gameObject().GetComponent<eng::Button>())
      b->onClick.AddListener([panel] {
        if (panel) panel->SetActive(true);
      });
}

// Runs last so that these two full-size panels come after the others on the canvas, with the fade
// after the loading screen.
void LoadingAndFade(Ctx& c, SceneObject* canvas) {
  eng::Image* load = UiBuilder::Panel("Loading", canvas, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, C::kInk);
  UiBuilder::Label("Title", &load->gameObject(), kCentre, {0.f, 80.f}, {1200.f, 120.f}, "PARKING", 90.f, C::kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  c.m.loadingBar = eng::Ref<eng::Image>(
      MenuWidgets::ProgressBar("LoadingBar", &load->gameObject(), kCentre, {0.f, -200.f}, {1100.f, 48.f}, C::kGreen));
  c.m.loadingPer = eng::Ref<eng::Text>(Label(&load->gameObject(), "Percent", {0.f, -130.f}, "0%", 44.f, C::kWhite));
  load->gameObject().SetActive(false);
  c.m.loading = eng::Ref<SceneObject>(&load->gameObject());
  eng::Image* fade = UiBuilder::Panel("Fade", canvas, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, {0.f, 0.f, 0.f, 1.f});
  // The black sheet covers the whole canvas area, so without this it would catch taps for as long
  // as it is active. The loading screen gets no such call.
  UiBuilder::PassTapsThrough(fade->gameObject());
  fade->gameObject().SetActive(false);
  c.m.fadeImage = eng::Ref<eng::Image>(fade);
}

}  // namespace

// Expects drivingOverlay to be the object already stored in the controller's drivingControls: Hud
// adds the boost button to the former and PauseAndBoost looks for it in the latter.
void ParkingPanels::Build(ParkingManager& m, SceneObject* drivingOverlay) {
  SceneObject* canvas = UiBuilder::Canvas("ParkingCanvas", 10);
  Ctx c{m, &m.gameObject()};
  Hud(c, canvas, drivingOverlay);
  CompleteAndFailed(c, canvas);
  PauseAndBoost(c, canvas);
  LoadingAndFade(c, canvas);
}

}  // namespace game
