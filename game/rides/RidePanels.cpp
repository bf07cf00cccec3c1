#include "game/rides/RidePanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/UiBuilder.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Manager.h"
#include "game/rides/Refueling.h"
#include "game/rides/RewardedAdScenario.h"

namespace game {

namespace {

using eng::SceneObject;
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kInk = UiBuilder::Color(0x202830);
const glm::vec4 kGreen = UiBuilder::Color(0x2E9E5B);
const glm::vec4 kRed = UiBuilder::Color(0xC0392B);
const glm::vec4 kBlue = UiBuilder::Color(0x2F6FB5);
const glm::vec4 kAmber = UiBuilder::Color(0xE0A020);
const glm::vec4 kDark = UiBuilder::Color(0x14232E, 0.88f);
const glm::vec4 kCard = UiBuilder::Color(0x101820, 0.94f);
constexpr glm::vec2 kCentre{0.5f, 0.5f};

struct Ctx {
  SceneObject* manager;
};

eng::Button* Btn(SceneObject* target, const char* type, SceneObject* parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 pos, const std::string& label, glm::vec4 color, const std::string& op, eng::Value arg = {},
                 glm::vec2 size = {340.f, 110.f}) {
  eng::Button* b = UiBuilder::Button(name, parent, anchor, pos, size, label, color, kWhite);
  if (!op.empty() && target) b->onClick.AddBinding(target, type, op, std::move(arg));
  return b;
}

eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& text,
                 float size = 44.f, glm::vec4 color = kWhite, glm::vec2 box = {800.f, 80.f}) {
  return UiBuilder::Label(name, parent, anchor, pos, box, text, size, color);
}

// A centred card, hidden until its moment.
SceneObject* Card(SceneObject* canvas, const std::string& name, const std::string& title, glm::vec2 size = {1100.f, 700.f}) {
  eng::Image* p = UiBuilder::Panel(name, canvas, kCentre, {0.f, 0.f}, size, kCard, 30.f, "rounded");
  SceneObject* o = &p->gameObject();
  Label(o, "Title", {0.5f, 1.f}, {0.f, -70.f}, "<b>" + title + "</b>", 64.f, kAmber, {size.x - 80.f, 100.f});
  o->SetActive(false);
  return o;
}

// Fare, bonus and the doubled-fare offer: the success and task panels share the layout.
void RewardLines(SceneObject* card, eng::Ref<eng::Text>& fare, eng::Ref<eng::Text>& bonus, eng::Ref<eng::Text>& twice) {
  Label(card, "FareCaption", kCentre, {-220.f, 150.f}, "Fare", 44.f, kWhite, {360.f, 70.f});
  fare = Label(card, "Fare", kCentre, {220.f, 150.f}, "0", 56.f, kWhite, {360.f, 80.f});
  Label(card, "BonusCaption", kCentre, {-220.f, 60.f}, "Bonus", 44.f, kWhite, {360.f, 70.f});
  bonus = Label(card, "Bonus", kCentre, {220.f, 60.f}, "0", 56.f, kWhite, {360.f, 80.f});
  twice = Label(card, "Double", kCentre, {-200.f, -60.f}, "0", 40.f, kAmber, {300.f, 60.f});
}

}  // namespace

RidePanels::Built RidePanels::Build(Manager& m, Refueling& fuel, CareerModeTimer* clock, RewardedAdScenario& offer) {
  Built out;
  SceneObject* self = &m.gameObject();
  const char* M = "Manager";
  auto bind = [&](SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& label,
                  glm::vec4 color, const std::string& op, eng::Value arg = {}, glm::vec2 size = {340.f, 110.f}) {
    return Btn(self, M, parent, name, anchor, pos, label, color, op, std::move(arg), size);
  };

  // --- the driving interface -----------------------------------------------------------------
  SceneObject* hud = UiBuilder::Canvas("DrivingCanvas", 0);
  out.drivingCanvas = hud;
  eng::Image* mapFrame = UiBuilder::Panel("MiniMapFrame", hud, {0.f, 1.f}, {200.f, -220.f}, {340.f, 340.f}, kDark, 18.f, "rounded");
  out.minimap = UiBuilder::Rect("MiniMap", &mapFrame->gameObject(), kCentre, {0.f, 0.f}, {320.f, 320.f});
  out.minimap->AddComponent<eng::RawImage>();
  UiBuilder::PassTapsThrough(mapFrame->gameObject());

  // Fuel: the gauge under the driving overlay's map, its percentage and the low-fuel warning.
  UiBuilder::Panel("FuelBack", hud, {0.f, 1.f}, {200.f, -590.f}, {320.f, 40.f}, kDark, 12.f, "rounded");
  eng::Image* gauge = UiBuilder::Panel("FuelGauge", hud, {0.f, 1.f}, {200.f, -590.f}, {308.f, 30.f}, kGreen, 10.f, "rounded");
  gauge->fillMethod = eng::FillMethod::Horizontal;
  fuel.fuelImage = gauge;
  Label(hud, "FuelCaption", {0.f, 1.f}, {110.f, -640.f}, "FUEL", 34.f, kWhite, {160.f, 50.f});
  fuel.fuelRemaing = Label(hud, "FuelPercent", {0.f, 1.f}, {290.f, -640.f}, "100", 34.f, kWhite, {160.f, 50.f});
  eng::Text* low = Label(hud, "LowFuel", {0.f, 1.f}, {200.f, -700.f}, "<b>LOW FUEL</b>", 40.f, kRed, {320.f, 60.f});
  low->gameObject().SetActive(false);
  fuel.outOfFuelText = &low->gameObject();

  // Cash and rides, top right beside the pause button; the clock in the career.
  eng::Image* pill = UiBuilder::Panel("CashPill", hud, {1.f, 1.f}, {-420.f, -70.f}, {300.f, 84.f}, kDark, 42.f, "pill");
  m.currency = Label(&pill->gameObject(), "Cash", kCentre, {0.f, 0.f}, "0", 44.f, kAmber, {280.f, 70.f});
  eng::Image* rides = UiBuilder::Panel("RidesPill", hud, {1.f, 1.f}, {-420.f, -170.f}, {300.f, 70.f}, kDark, 35.f, "pill");
  Label(&rides->gameObject(), "RidesCaption", kCentre, {-50.f, 0.f}, "Rides", 34.f, kWhite, {160.f, 60.f});
  m.totalNumberOfRides = Label(&rides->gameObject(), "Rides", kCentre, {80.f, 0.f}, "0", 38.f, kWhite, {120.f, 60.f});
  if (clock) {
    eng::Image* clockPill = UiBuilder::Panel("ClockPill", hud, {0.5f, 1.f}, {0.f, -70.f}, {260.f, 90.f}, kDark, 45.f, "pill");
    clock->totalTimeText = Label(&clockPill->gameObject(), "Clock", kCentre, {0.f, 0.f}, "00:00", 56.f, kWhite, {240.f, 80.f});
  }
  eng::KeyTarget::Mark(bind(hud, "PauseBtn", {1.f, 1.f}, {-150.f, -70.f}, "II", kBlue, "GamePause", {}, {120.f, 100.f}),
                       eng::KeyRole::WhenNothingOpen);
  eng::Button* respawn = bind(hud, "RespawnBtn", {1.f, 1.f}, {-150.f, -190.f}, "Reset", kBlue, "Respawnvehicle", {}, {180.f, 90.f});
  m.respawnButton = respawn;
  out.speedLabel = &Label(hud, "Speed", {0.5f, 0.f}, {0.f, 70.f}, "0", 64.f, kWhite, {260.f, 90.f})->gameObject();
  Label(hud, "SpeedUnit", {0.5f, 0.f}, {0.f, 25.f}, "km/h", 30.f, kWhite, {200.f, 40.f});
  eng::Button* start = bind(hud, "EngineStartBtn", kCentre, {0.f, -250.f}, "<b>START ENGINE</b>", kGreen, "GetControlsBack", {},
                            {460.f, 140.f});
  start->gameObject().SetActive(false);
  m.engineStartBtn = &start->gameObject();
  hud->SetActive(false);
  m.drivingCanvas = hud;

  // --- the intro's walking overlay -----------------------------------------------------------------
  SceneObject* walk = UiBuilder::Canvas("DriverCanvasControl", 0);
  Label(walk, "Hint", {0.5f, 1.f}, {0.f, -80.f}, "Walk to your car: step on the green ring by its door", 46.f, kWhite, {1400.f, 80.f});
  out.driverCanvas = walk;
  m.driverCanvasControl = walk;

  // --- panels ---------------------------------------------------------------------------------------
  SceneObject* ui = UiBuilder::Canvas("RidePanelsCanvas", 5);

  SceneObject* done = Card(ui, "LevelCompletePanel", "Ride complete!");
  RewardLines(done, m.levelRewardText, m.bonusRewardText, m.doubleRewardText);
  eng::Button* twice = bind(done, "DoubleRewardBtn", kCentre, {200.f, -60.f}, "Watch: double fare", kAmber,
                            "RewardedAdForDoubleCoins", eng::Value(std::string("DoubleFare")), {420.f, 100.f});
  bind(done, "NextRideBtn", kCentre, {220.f, -230.f}, "Next ride", kGreen, "NextRide");
  bind(done, "HomeBtn", kCentre, {-220.f, -230.f}, "Home", kBlue, "Home");
  m.levelCompletePanel = done;

  SceneObject* task = Card(ui, "TaskCompletePanel", "Task complete!");
  RewardLines(task, m.taskRewardText, m.taskBonusRewardText, m.taskDoubleRewardText);
  eng::Button* taskTwice = bind(task, "DoubleRewardBtn", kCentre, {200.f, -60.f}, "Watch: double fare", kAmber,
                                "RewardedAdForDoubleCoins", eng::Value(std::string("DoubleFareTask")), {420.f, 100.f});
  bind(task, "NextTaskBtn", kCentre, {0.f, -230.f}, "Next task", kGreen, "NextTask");
  m.taskCompletePanel = task;
  m.doubleRewardButtons = {twice, taskTwice};

  SceneObject* pause = Card(ui, "PausePanel", "Paused", {900.f, 640.f});
  eng::KeyTarget::Mark(bind(pause, "ResumeBtn", kCentre, {0.f, 90.f}, "Resume", kGreen, "GameResume"), eng::KeyRole::Close);
  bind(pause, "RestartBtn", kCentre, {0.f, -40.f}, "Restart", kBlue, "RestartGame");
  bind(pause, "HomeBtn", kCentre, {0.f, -170.f}, "Home", kRed, "HomeFromPause");
  m.pausePanel = pause;

  SceneObject* failed = Card(ui, "FailedPanel", "Ride failed");
  m.failReasonText = Label(failed, "Reason", kCentre, {0.f, 120.f}, "", 48.f, kWhite, {900.f, 80.f});
  bind(failed, "RestartBtn", kCentre, {-220.f, -60.f}, "Restart", kBlue, "RestartGame");
  bind(failed, "SkipBtn", kCentre, {220.f, -60.f}, "Watch: try again", kAmber, "RewardedAdForSkipLevel",
       eng::Value(std::string("SkipLevel")), {400.f, 110.f});
  bind(failed, "HomeBtn", kCentre, {0.f, -210.f}, "Home", kRed, "Home");
  m.failedPanel = failed;

  // At a fuel bay: a paid fill, one for an advert, or drive on.
  SceneObject* refill = Card(ui, "FuelRefillPanel", "Fuel station", {1100.f, 640.f});
  Label(refill, "Offer", kCentre, {0.f, 120.f}, "Fill the tank?", 46.f);
  bind(refill, "PayBtn", kCentre, {-260.f, -20.f}, "Fill: 1000 cash", kGreen, "RefuelOnCoins", {}, {420.f, 110.f});
  eng::Button* refillAd = Btn(nullptr, "", refill, "WatchBtn", kCentre, {260.f, -20.f}, "Watch: free fill", kAmber, "", {},
                              {420.f, 110.f});
  {
    eng::Ref<Refueling> gauge(&fuel);
    refillAd->onClick.AddListener([gauge] {
      if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewarded([gauge] { if (gauge) gauge->RefillingOnRewardedAd(); }, "FuelStation_Refill");
    });
  }
  eng::KeyTarget::Mark(bind(refill, "CancelBtn", kCentre, {0.f, -170.f}, "Drive on", kBlue, "CancelFuelRefill"), eng::KeyRole::Close);
  m.fuelRefillPanel = refill;

  // Out of fuel: the world stands still behind it.
  SceneObject* empty = Card(ui, "FuelRevivePanel", "Out of fuel!", {1100.f, 640.f});
  bind(empty, "PayBtn", kCentre, {-260.f, 40.f}, "Refuel: 1000 cash", kGreen, "RefuelOnCoins", {}, {420.f, 110.f});
  Btn(&fuel.gameObject(), "Refueling", empty, "WatchBtn", kCentre, {260.f, 40.f}, "Watch: refuel", kAmber,
      "RewardedForRefuel", eng::Value(std::string("OutOfFuel_Refuel")), {420.f, 110.f});
  Btn(&fuel.gameObject(), "Refueling", empty, "GiveUpBtn", kCentre, {0.f, -140.f}, "Give up", kRed, "GameFailed");
  fuel.fuelRevivePanel = empty;

  // The day is over: six seconds to continue by advert.
  SceneObject* revive = Card(ui, "ReviveTimerPanel", "Time is up!", {1000.f, 560.f});
  Label(revive, "Offer", kCentre, {0.f, 90.f}, "Watch a video for a full day's time", 44.f);
  if (clock)
    Btn(&clock->gameObject(), "CareerModeTimer", revive, "ContinueBtn", kCentre, {0.f, -60.f}, "Continue", kGreen,
        "RewardedForResetTimer", eng::Value(std::string("ContinueDay")), {420.f, 120.f});
  m.reviveTimerPanel = revive;

  // The recurring cash offer.
  SceneObject* cash = Card(ui, "RewardedScenarioPanel", "Free cash", {1000.f, 560.f});
  Label(cash, "Offer", kCentre, {0.f, 90.f}, "Watch a video for 1000 cash?", 44.f);
  Btn(&offer.gameObject(), "RewardedAdScenario", cash, "WatchBtn", kCentre, {-220.f, -70.f}, "Watch", kGreen,
      "RewardedAdForCoins", eng::Value(std::string("RideCash")));
  eng::KeyTarget::Mark(Btn(&offer.gameObject(), "RewardedAdScenario", cash, "CloseBtn", kCentre, {220.f, -70.f}, "No thanks",
                           kRed, "CancelRewarded"),
                       eng::KeyRole::Close);
  offer.rewardedScenarioPanel = cash;

  // Too little cash for a paid fill.
  SceneObject* video = Card(ui, "WatchVideoPanel", "Not enough cash", {1000.f, 560.f});
  Label(video, "Offer", kCentre, {0.f, 90.f}, "Watch a video for 1000 cash?", 44.f);
  bind(video, "WatchBtn", kCentre, {-220.f, -70.f}, "Watch", kGreen, "RewardedAdForCoins",
       eng::Value(std::string("NotEnoughCash")));
  eng::Button* close = Btn(nullptr, "", video, "CloseBtn", kCentre, {220.f, -70.f}, "Close", kRed, "");
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  {
    eng::Ref<SceneObject> panel(video);
    close->onClick.AddListener([panel] { if (panel) panel->SetActive(false); });
  }
  m.watchVideoPanel = video;

  // The short bar before the next task or ride, and the loading screen.
  eng::Image* adPanel = UiBuilder::Panel("LoadingAdPanel", ui, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, UiBuilder::Color(0x0B1218, 0.85f));
  Label(&adPanel->gameObject(), "Text", kCentre, {0.f, 80.f}, "Get ready...", 54.f);
  UiBuilder::Panel("BarBack", &adPanel->gameObject(), kCentre, {0.f, -40.f}, {900.f, 50.f}, kDark, 16.f, "rounded");
  eng::Image* adBar = UiBuilder::Panel("Bar", &adPanel->gameObject(), kCentre, {0.f, -40.f}, {880.f, 34.f}, kGreen, 12.f, "rounded");
  adBar->fillMethod = eng::FillMethod::Horizontal;
  adPanel->gameObject().SetActive(false);
  m.loadingAdPanel = &adPanel->gameObject();
  m.loadingAdBarFiller = adBar;

  SceneObject* top = UiBuilder::Canvas("RideLoadingCanvas", 9);
  eng::Image* fade = UiBuilder::Panel("FadeImage", top, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, glm::vec4(0.f, 0.f, 0.f, 1.f));
  UiBuilder::PassTapsThrough(fade->gameObject());
  fade->gameObject().SetActive(false);
  m.fadeImage = fade;
  eng::Image* load = UiBuilder::Panel("Loading", top, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, UiBuilder::Color(0x0B1218));
  Label(&load->gameObject(), "Text", kCentre, {0.f, 100.f}, "Loading", 60.f);
  UiBuilder::Panel("BarBack", &load->gameObject(), kCentre, {0.f, -20.f}, {1000.f, 56.f}, kDark, 18.f, "rounded");
  eng::Image* bar = UiBuilder::Panel("Bar", &load->gameObject(), kCentre, {0.f, -20.f}, {980.f, 40.f}, kAmber, 14.f, "rounded");
  bar->fillMethod = eng::FillMethod::Horizontal;
  m.loadingBar = bar;
  m.loadingPer = Label(&load->gameObject(), "Percent", kCentre, {0.f, -110.f}, "0%", 44.f);
  load->gameObject().SetActive(false);
  m.loading = &load->gameObject();
  (void)kInk;
  return out;
}

}  // namespace game
