/*
 * Builds the widgets of a ride scene and wires them up in one pass, keeping no state of its own.
 * Each button gets its target component and operation as strings, apart from two that get a
 * listener in code. Each text, bar or card that has to change later is stored in a field of the
 * controller, gauge, clock or offer as soon as it is made. Hud and Panels do not depend on each
 * other, but both must run before anything uses the fields they fill. The clock may be null, and
 * the widgets that need it are then left out.
 */
#include "game/rides/RidePanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/UiBuilder.h"
#include "game/modes/ModePanels.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Manager.h"
#include "game/rides/Refueling.h"
#include "game/rides/RewardedAdScenario.h"

namespace game {

namespace {

using eng::SceneObject;
using P = ModePalette;
constexpr glm::vec2 kCentre = P::kCentre;
// Anchors are fractions of the parent with y running upwards, so offsets from the top corners go
// down with negative y.
constexpr glm::vec2 kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f};
constexpr glm::vec2 kButton{340.f, 110.f};

// A button calling `op` on the `component` of `target`.
eng::Button* Bound(eng::Component& target, const std::string& component, SceneObject* parent, const std::string& name,
                   glm::vec2 pos, const std::string& label, glm::vec4 colour, const std::string& op,
                   eng::Value arg = {}, glm::vec2 size = kButton, glm::vec2 anchor = kCentre) {
  // Component and operation are plain strings that the compiler cannot check against the class, so
  // a renamed operation has to be renamed in these calls too.
  return ModePanels::ControllerButton(&target.gameObject(), component, parent, name, anchor, pos, size, label, colour,
                                      op, std::move(arg));
}

// A button calling `op` on the controller.
eng::Button* Ride(Manager& m, SceneObject* parent, const std::string& name, glm::vec2 pos, const std::string& label,
                  glm::vec4 colour, const std::string& op, eng::Value arg = {}, glm::vec2 size = kButton,
                  glm::vec2 anchor = kCentre) {
  return Bound(m, "Manager", parent, name, pos, label, colour, op, std::move(arg), size, anchor);
}

eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& text,
                 float size = 44.f, glm::vec4 colour = P::kWhite, glm::vec2 box = {800.f, 80.f}) {
  return UiBuilder::Label(name, parent, anchor, pos, box, text, size, colour);
}

// A read-out's pill on the overlay that lets taps through to the controls.
SceneObject* Pill(SceneObject* overlay, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  eng::Image* pill = UiBuilder::Panel(name, overlay, anchor, pos, size, P::kPill, size.y * 0.5f, "pill");
  UiBuilder::PassTapsThrough(pill->gameObject());
  return &pill->gameObject();
}

// Makes a std::string of the literal first, so that eng::Value is built from a string and not from
// a bare char pointer.
std::string Placement(const char* text) { return text; }

// Fare, bonus and the doubled-fare offer: the success and task panels share the layout.
eng::Button* RewardLines(Manager& m, SceneObject* card, eng::Ref<eng::Text>& fare, eng::Ref<eng::Text>& bonus,
                         eng::Ref<eng::Text>& twice, const char* placement) {
  // The three texts come in by reference, so the caller decides which fields this card fills. The
  // zeros are placeholders until real amounts are written through those fields.
  Label(card, "FareCaption", kCentre, {-220.f, 150.f}, "Fare", 44.f, P::kWhite, {360.f, 70.f});
  fare = Label(card, "Fare", kCentre, {220.f, 150.f}, "0", 56.f, P::kWhite, {360.f, 80.f});
  Label(card, "BonusCaption", kCentre, {-220.f, 60.f}, "Bonus", 44.f, P::kWhite, {360.f, 70.f});
  bonus = Label(card, "Bonus", kCentre, {220.f, 60.f}, "0", 56.f, P::kWhite, {360.f, 80.f});
  twice = Label(card, "Double", kCentre, {-200.f, -60.f}, "0", 40.f, P::kAmber, {300.f, 60.f});
  // The placement goes along as the operation's argument, which is how the ride card and the task
  // card differ while sharing one operation. The button is returned so that EndPanels can collect
  // both.
  return Ride(m, card, "DoubleRewardBtn", {200.f, -60.f}, "Watch: double fare", P::kAmber, "RewardedAdForDoubleCoins",
              eng::Value(Placement(placement)), {420.f, 100.f});
}

// The ends of a task or a ride, pause and failure.
void EndPanels(Manager& m, SceneObject* ui) {
  SceneObject* done = ModePanels::Card("LevelCompletePanel", ui, "Ride complete!");
  eng::Button* twice = RewardLines(m, done, m.levelRewardText, m.bonusRewardText, m.doubleRewardText, "DoubleFare");
  Ride(m, done, "NextRideBtn", {220.f, -230.f}, "Next ride", P::kGreen, "NextRide");
  Ride(m, done, "HomeBtn", {-220.f, -230.f}, "Home", P::kBlue, "Home");
  m.levelCompletePanel = done;

  SceneObject* task = ModePanels::Card("TaskCompletePanel", ui, "Task complete!");
  eng::Button* taskTwice =
      RewardLines(m, task, m.taskRewardText, m.taskBonusRewardText, m.taskDoubleRewardText, "DoubleFareTask");
  Ride(m, task, "NextTaskBtn", {0.f, -230.f}, "Next task", P::kGreen, "NextTask");
  m.taskCompletePanel = task;
  // Set only after both cards exist: the ride's button is entry 0, the task's is entry 1.
  m.doubleRewardButtons = {twice, taskTwice};

  SceneObject* pause = ModePanels::Card("PausePanel", ui, "Paused", {900.f, 640.f});
  // The Close role sits on Resume, so closing by key runs GameResume and does not merely hide the
  // card.
  eng::KeyTarget::Mark(Ride(m, pause, "ResumeBtn", {0.f, 90.f}, "Resume", P::kGreen, "GameResume"), eng::KeyRole::Close);
  Ride(m, pause, "RestartBtn", {0.f, -40.f}, "Restart", P::kBlue, "RestartGame");
  Ride(m, pause, "HomeBtn", {0.f, -170.f}, "Home", P::kRed, "HomeFromPause");
  m.pausePanel = pause;

  SceneObject* failed = ModePanels::Card("FailedPanel", ui, "Ride failed");
  // Built empty; the reason is written through failReasonText.
  m.failReasonText = Label(failed, "Reason", kCentre, {0.f, 120.f}, "", 48.f, P::kWhite, {900.f, 80.f});
  Ride(m, failed, "RestartBtn", {-220.f, -60.f}, "Restart", P::kBlue, "RestartGame");
  Ride(m, failed, "SkipBtn", {220.f, -60.f}, "Watch: try again", P::kAmber, "RewardedAdForSkipLevel",
       eng::Value(Placement("SkipLevel")), {400.f, 110.f});
  Ride(m, failed, "HomeBtn", {0.f, -210.f}, "Home", P::kRed, "Home");
  m.failedPanel = failed;
}

// At a fuel bay: a paid fill, one for an advert, or drive on; and out of
// fuel, with the world standing still behind it.
void FuelPanels(Manager& m, Refueling& fuel, SceneObject* ui) {
  SceneObject* refill = ModePanels::Card("FuelRefillPanel", ui, "Fuel station", {1100.f, 640.f});
  Label(refill, "Offer", kCentre, {0.f, 120.f}, "Fill the tank?", 46.f);
  // The 1000 is label text only: changing it here does not change what RefuelOnCoins does. The
  // out-of-fuel card below carries the same price text and the same operation.
  Ride(m, refill, "PayBtn", {-260.f, -20.f}, "Fill: 1000 cash", P::kGreen, "RefuelOnCoins", {}, {420.f, 110.f});
  // Made without a target or operation, because the tap needs a callback for the advert's end; the
  // listener below supplies it.
  eng::Button* refillAd = ModePanels::ControllerButton(nullptr, "", refill, "WatchBtn", kCentre, {260.f, -20.f},
                                                       {420.f, 110.f}, "Watch: free fill", P::kAmber, "");
  // Held as a Ref and copied into both lambdas, since they run after this function has returned;
  // the advert's callback tests it before touching the gauge.
  eng::Ref<Refueling> gauge(&fuel);
  refillAd->onClick.AddListener([gauge] {
    // The tap only asks for the advert; the fill happens in the callback handed over with it. With
    // no AdsManager the tap does nothing.
    if (AdsManager* ads = AdsManager::Instance.get())
      ads->ShowRewarded([gauge] { if (gauge) gauge->RefillingOnRewardedAd(); }, "FuelStation_Refill");
  });
  eng::KeyTarget::Mark(Ride(m, refill, "CancelBtn", {0.f, -170.f}, "Drive on", P::kBlue, "CancelFuelRefill"),
                       eng::KeyRole::Close);
  m.fuelRefillPanel = refill;

  // Unlike the refill card, none of these three buttons is given the Close role, so the player has
  // to pick one of them.
  SceneObject* empty = ModePanels::Card("FuelRevivePanel", ui, "Out of fuel!", {1100.f, 640.f});
  Ride(m, empty, "PayBtn", {-260.f, 40.f}, "Refuel: 1000 cash", P::kGreen, "RefuelOnCoins", {}, {420.f, 110.f});
  Bound(fuel, "Refueling", empty, "WatchBtn", {260.f, 40.f}, "Watch: refuel", P::kAmber, "RewardedForRefuel",
        eng::Value(Placement("OutOfFuel_Refuel")), {420.f, 110.f});
  Bound(fuel, "Refueling", empty, "GiveUpBtn", {0.f, -140.f}, "Give up", P::kRed, "GameFailed");
  // This card is kept by the gauge, whereas the refill card above is kept by the controller.
  fuel.fuelRevivePanel = empty;
}

// The day's continue offer, the recurring cash offer and the offer of cash
// when a paid fill is more than the balance.
void OfferPanels(Manager& m, CareerModeTimer* clock, RewardedAdScenario& offer, SceneObject* ui) {
  SceneObject* revive = ModePanels::Card("ReviveTimerPanel", ui, "Time is up!", {1000.f, 560.f});
  Label(revive, "Offer", kCentre, {0.f, 90.f}, "Watch a video for a full day's time", 44.f);
  // Without a clock the card is still built and stored, so reviveTimerPanel is set in every mode,
  // but it has no Continue button.
  if (clock)
    Bound(*clock, "CareerModeTimer", revive, "ContinueBtn", {0.f, -60.f}, "Continue", P::kGreen, "RewardedForResetTimer",
          eng::Value(Placement("ContinueDay")), {420.f, 120.f});
  m.reviveTimerPanel = revive;

  SceneObject* cash = ModePanels::Card("RewardedScenarioPanel", ui, "Free cash", {1000.f, 560.f});
  Label(cash, "Offer", kCentre, {0.f, 90.f}, "Watch a video for 1000 cash?", 44.f);
  // This card and the not-enough-cash card below share their offer text and an operation name, but
  // this one calls the offer component and the other calls the controller, each with its own
  // placement.
  Bound(offer, "RewardedAdScenario", cash, "WatchBtn", {-220.f, -70.f}, "Watch", P::kGreen, "RewardedAdForCoins",
        eng::Value(Placement("RideCash")));
  // Declining goes through the offer's CancelRewarded, so the component hears of it; the Close
  // button of the card below just hides its card.
  eng::KeyTarget::Mark(Bound(offer, "RewardedAdScenario", cash, "CloseBtn", {220.f, -70.f}, "No thanks", P::kRed, "CancelRewarded"),
                       eng::KeyRole::Close);
  offer.rewardedScenarioPanel = cash;

  SceneObject* video = ModePanels::Card("WatchVideoPanel", ui, "Not enough cash", {1000.f, 560.f});
  Label(video, "Offer", kCentre, {0.f, 90.f}, "Watch a video for 1000 cash?", 44.f);
  Ride(m, video, "WatchBtn", {-220.f, -70.f}, "Watch", P::kGreen, "RewardedAdForCoins",
       eng::Value(Placement("NotEnoughCash")));
  eng::Button* close = ModePanels::ControllerButton(nullptr, "", video, "CloseBtn", kCentre, {220.f, -70.f}, kButton,
                                                    "Close", P::kRed, "");
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  // The listener holds a Ref and tests it, so a tap does nothing once the card is gone.
  eng::Ref<SceneObject> panel(video);
  close->onClick.AddListener([panel] { if (panel) panel->SetActive(false); });
  m.watchVideoPanel = video;
}

// A fill bar with its backing, centred `y` below the middle of `parent`.
eng::Image* Bar(SceneObject* parent, float y, glm::vec2 size, glm::vec4 colour) {
  // The backing is made first so that the bar lies over it, and it is 10 wider on each side and 8
  // taller above and below: 900 by 50 for an 880 by 34 bar. The offset y runs upwards, so callers
  // pass a negative one to go below the middle.
  UiBuilder::Panel("BarBack", parent, kCentre, {0.f, y}, size + glm::vec2(20.f, 16.f), P::kPill, 16.f, "rounded");
  eng::Image* bar = UiBuilder::Panel("Bar", parent, kCentre, {0.f, y}, size, colour, 12.f, "rounded");
  // Horizontal fill lets the holder of the returned image show progress by its fill, with the size
  // left alone.
  bar->fillMethod = eng::FillMethod::Horizontal;
  return bar;
}

// The short bar before the next task or ride, the fade and the loading screen.
void Loading(Manager& m, SceneObject* ui) {
  SceneObject* adPanel = ModePanels::Page("LoadingAdPanel", ui, UiBuilder::Color(0x0B1218, 0.85f));
  Label(adPanel, "Text", kCentre, {0.f, 80.f}, "Get ready...", 54.f);
  m.loadingAdBarFiller = Bar(adPanel, -40.f, {880.f, 34.f}, P::kGreen);
  m.loadingAdPanel = adPanel;

  // The fade and the loading screen sit on a canvas of their own, apart from the cards, while the
  // short bar above stays on the cards' canvas.
  SceneObject* top = UiBuilder::Canvas("RideLoadingCanvas", 9);
  eng::Image* fade = UiBuilder::Panel("FadeImage", top, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, glm::vec4(0.f, 0.f, 0.f, 1.f));
  UiBuilder::PassTapsThrough(fade->gameObject());
  // Switched off at the start, as an opaque black image of this size would hide the scene.
  fade->gameObject().SetActive(false);
  m.fadeImage = fade;
  SceneObject* load = ModePanels::Page("Loading", top, UiBuilder::Color(0x0B1218));
  Label(load, "Text", kCentre, {0.f, 100.f}, "Loading", 60.f);
  m.loadingBar = Bar(load, -20.f, {980.f, 40.f}, P::kAmber);
  m.loadingPer = Label(load, "Percent", kCentre, {0.f, -110.f}, "0%", 44.f);
  m.loading = load;
}

}  // namespace

eng::Text* RidePanels::Hud(Manager& m, Refueling& fuel, CareerModeTimer* clock, SceneObject* hud, SceneObject* minimapFrame) {
  // Where the overlay's minimap frame stands (top left): pause above it, the fuel under it.
  glm::vec2 map{150.f, -270.f}, mapSize{236.f, 236.f};
  // The comma joins both assignments under the one condition, so position and size are taken
  // together. With no frame, or one without a RectTransform, the defaults above stand.
  if (const auto* rt = minimapFrame ? eng::RectTransform::Of(*minimapFrame) : nullptr)
    map = rt->anchoredPosition, mapSize = rt->sizeDelta;
  // The frame's bottom edge less a gap of 16: with the defaults, -270 - 236 - 16 = -522. The whole
  // fuel block is placed from this value and so follows the frame.
  const float under = map.y - mapSize.y - 16.f;
  eng::KeyTarget::Mark(Ride(m, hud, "PauseBtn", {map.x, map.y + 140.f}, "II", P::kBlue, "GamePause", {}, {120.f, 110.f},
                            kTopLeft),
                       eng::KeyRole::WhenNothingOpen);

  // Fuel: the gauge under the map, its percentage and the low-fuel warning beside it.
  Pill(hud, "FuelBack", kTopLeft, {map.x, under}, {mapSize.x, 40.f});
  // Inset in its 40-high backing by 8 at the sides and 5 above and below.
  eng::Image* gauge = UiBuilder::Panel("FuelGauge", hud, kTopLeft, {map.x + 8.f, under - 5.f}, {mapSize.x - 16.f, 30.f},
                                       P::kGreen, 10.f, "rounded");
  gauge->fillMethod = eng::FillMethod::Horizontal;
  fuel.fuelImage = gauge;
  // Caption and percentage each take half the map's width, 118 by default, and start 4 below the
  // 40-high gauge.
  Label(hud, "FuelCaption", kTopLeft, {map.x, under - 44.f}, "FUEL", 34.f, P::kWhite, {mapSize.x * 0.5f, 50.f});
  fuel.fuelRemaing = Label(hud, "FuelPercent", kTopLeft, {map.x + mapSize.x * 0.5f, under - 44.f}, "100", 34.f, P::kWhite,
                           {mapSize.x * 0.5f, 50.f});
  eng::Text* low = Label(hud, "LowFuel", kTopLeft, {map.x + mapSize.x + 20.f, under + 10.f}, "<b>LOW FUEL</b>", 40.f,
                         P::kRed, {300.f, 60.f});
  low->gameObject().SetActive(false);
  // Kept as the object, not the text: the wording is fixed and only its visibility changes.
  fuel.outOfFuelText = &low->gameObject();

  // Cash and rides top right, left of the camera button; the clock in the career.
  SceneObject* pill = Pill(hud, "CashPill", kTopRight, {-240.f, -40.f}, {300.f, 84.f});
  m.currency = Label(pill, "Cash", kCentre, {0.f, 0.f}, "0", 44.f, P::kAmber, {280.f, 70.f});
  SceneObject* rides = Pill(hud, "RidesPill", kTopRight, {-240.f, -140.f}, {300.f, 70.f});
  Label(rides, "RidesCaption", kCentre, {-50.f, 0.f}, "Rides", 34.f, P::kWhite, {160.f, 60.f});
  m.totalNumberOfRides = Label(rides, "Rides", kCentre, {80.f, 0.f}, "0", 38.f, P::kWhite, {120.f, 60.f});
  // Only the career passes a clock; elsewhere the top centre stays empty.
  if (clock) {
    SceneObject* clockPill = Pill(hud, "ClockPill", {0.5f, 1.f}, {0.f, -40.f}, {260.f, 90.f});
    clock->totalTimeText = Label(clockPill, "Clock", kCentre, {0.f, 0.f}, "00:00", 56.f, P::kWhite, {240.f, 80.f});
  }

  // The ride's calm speed read-out where the controls keep their dial.
  SceneObject* dial = Pill(hud, "SpeedDial", {0.5f, 0.f}, {0.f, 48.f}, {260.f, 110.f});
  // Returned and not stored on the controller, because the speed handler that writes it is created
  // after the overlay is built.
  eng::Text* speed = Label(dial, "Speed", kCentre, {0.f, 14.f}, "0", 56.f, P::kWhite, {240.f, 70.f});
  Label(dial, "SpeedUnit", kCentre, {0.f, -34.f}, "km/h", 28.f, P::kWhite, {200.f, 36.f});

  eng::Button* start = Ride(m, hud, "EngineStartBtn", {0.f, -250.f}, "<b>START ENGINE</b>", P::kGreen,
                            "GetControlsBack", {}, {460.f, 140.f});
  // Hidden until the controller shows it through engineStartBtn, which is why that field holds the
  // object and not the button.
  start->gameObject().SetActive(false);
  eng::KeyTarget::Mark(start, eng::KeyRole::Prompt);  // Return, E or A start it as a tap does
  m.engineStartBtn = &start->gameObject();
  m.drivingCanvas = hud;
  return speed;
}

// Call it once per scene: a second call would build another set of cards and point the fields at
// those, leaving the first set behind.
void RidePanels::Panels(Manager& m, Refueling& fuel, CareerModeTimer* clock, RewardedAdScenario& offer) {
  SceneObject* ui = UiBuilder::Canvas("RidePanelsCanvas", 5);
  EndPanels(m, ui);
  FuelPanels(m, fuel, ui);
  OfferPanels(m, clock, offer, ui);
  Loading(m, ui);
}

}  // namespace game
