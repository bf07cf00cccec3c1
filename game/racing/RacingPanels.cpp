/*
 * Creates the racing interface in code and stores the pieces on the fields of RacingManager, which
 * later shows, hides and fills them. Most buttons carry the name of a manager operation; a few
 * only switch a panel through Toggle. Build comes first and stacks its screens on one canvas,
 * later ones over earlier ones. Hud is separate because it needs the driving overlay, which the
 * scene makes afterwards, and SkipButton hangs its own canvas under the cut scene.
 */
#include "game/racing/RacingPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/modes/ModePanels.h"
#include "game/racing/PositionManager.h"
#include "game/racing/RaceCountdown.h"
#include "game/racing/RacingManager.h"

namespace game {
namespace {

using eng::SceneObject;
using P = ModePalette;  // the colours every mode's screens share
const char* kController = "RacingManager";

// Binds by name: `op` must be spelled as in the ENG_REFLECTION block of RacingManager, and `arg`
// goes along with it. An empty `op` is used for buttons whose click is wired by Toggle instead.
eng::Button* Btn(RacingManager& m, SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 const std::string& label, glm::vec4 color, const std::string& op, eng::Value arg = {},
                 glm::vec2 size = {340.f, 110.f}) {
  return ModePanels::ControllerButton(&m.gameObject(), kController, parent, name, anchor, pos, size, label, color, op,
                                      std::move(arg));
}

SceneObject* Page(const std::string& name, SceneObject* parent) { return ModePanels::Page(name, parent, P::kShade); }

eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 pos, const std::string& text, float size,
                 glm::vec4 color = P::kWhite, glm::vec2 box = {900.f, 80.f}) {
  return UiBuilder::Label(name, parent, P::kCentre, pos, box, text, size, color, eng::TextAnchor::MiddleCenter, true);
}

// The listener holds a Ref, not the raw pointer, and tests it at the click, so a panel that has
// gone by then is skipped.
void Toggle(eng::Button* b, SceneObject* panel, bool on) {
  eng::Ref<SceneObject> p = panel;
  b->onClick.AddListener([p, on] { if (p) p->SetActive(on); });
}

// The free-cash offer: 1000 cash for a rewarded advert, or close.
SceneObject* RewardPanel(RacingManager& m, SceneObject* canvas) {
  eng::Image* p = UiBuilder::Panel("RewardPanel", canvas, P::kCentre, {0.f, 0.f}, {900.f, 520.f}, UiBuilder::Color(0x101820, 0.96f),
                                   28.f, "rounded");
  SceneObject* o = &p->gameObject();
  // The 1000 is plain text. The amount paid comes from FreeCashOffer::kRewardedCash, so a change
  // to either needs the other changed by hand.
  Label(o, "Message", {0.f, 120.f}, "Watch a video for 1000 cash?", 44.f, P::kWhite, {820.f, 140.f});
  Btn(m, o, "FreeCoins", P::kCentre, {-190.f, -120.f}, "Watch", P::kGreen, "CallForRewarded");
  eng::Button* close = Btn(m, o, "CloseReward", P::kCentre, {190.f, -120.f}, "Close", P::kRed, "");
  Toggle(close, o, false);
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  o->SetActive(false);
  return o;
}

void RaceCompletePanel(RacingManager& m, SceneObject* canvas) {
  SceneObject* done = Page("RideCompletePanel", canvas);
  Label(done, "Title", {0.f, 330.f}, "Race complete!", 76.f, P::kAmber);
  const char* rows[] = {"Place reward", "Bonus", "Doubled"};
  // Rows step down by 90 from 190, giving y = 190, 100 and 10. The value labels below repeat the
  // formula, so change the step in both places.
  for (int i = 0; i < 3; ++i)
    UiBuilder::Label(std::string("Caption") + std::to_string(i), done, P::kCentre, {-220.f, 190.f - 90.f * static_cast<float>(i)},
                     {460.f, 80.f}, rows[i], 44.f, P::kWhite, eng::TextAnchor::MiddleLeft);
  auto value = [done](const std::string& name, int row) {
    return UiBuilder::Label(name, done, P::kCentre, {260.f, 190.f - 90.f * static_cast<float>(row)}, {360.f, 80.f}, "0", 52.f,
                            P::kAmber, eng::TextAnchor::MiddleRight, true);
  };
  m._levelReward = value("LevelReward", 0);
  m._bonusReward = value("BonusReward", 1);
  m._doubleReward = value("DoubleReward", 2);
  m._doubleRewardBtn = Btn(m, done, "DoubleRewardBtn", P::kCentre, {0.f, -110.f}, "Double it (video)", P::kGreen,
                           "DoubleRewardCall", {}, {560.f, 120.f});
  Btn(m, done, "HomeBtn", P::kCentre, {-380.f, -280.f}, "Home", P::kRed, "Home");
  Btn(m, done, "RestartBtn", P::kCentre, {0.f, -280.f}, "Race again", P::kBlue, "RestartGame");
  eng::Button* more = Btn(m, done, "MoreCashBtn", P::kCentre, {380.f, -280.f}, "Free cash", P::kAmber, "");
  m._rideCompletePanel = done;
  // Made after the complete page and as its sibling, so the offer opens over it. The "Free cash"
  // button can be wired only now that this panel exists.
  m._rewardPanel = RewardPanel(m, canvas);
  Toggle(more, m._rewardPanel.get(), true);
}

}  // namespace

SceneObject* RacingPanels::Build(RacingManager& m) {
  SceneObject* canvas = UiBuilder::Canvas("RacingCanvas", 10);

  // The countdown, big in the middle of the road, with a pause button of
  // its own (the driving overlay comes with the start).
  SceneObject* countdown = UiBuilder::Stretch("TimerPanel", canvas);
  eng::Image* timer = UiBuilder::Panel("Countdown", countdown, P::kCentre, {0.f, 120.f}, {360.f, 360.f},
                                       UiBuilder::Color(0x101820, 0.7f), 180.f, "circle");
  UiBuilder::PassTapsThrough(timer->gameObject());
  auto* count = countdown->AddComponent<RaceCountdown>();
  count->label = Label(&timer->gameObject(), "Count", {0.f, 0.f}, "3", 200.f, P::kAmber, {340.f, 300.f});
  count->seconds = RacingManager::kReadySeconds;
  // Has the same anchor, offset and size as PauseBtn in Hud, so the button seems to stay put when
  // ReadyGameplay swaps this panel for the driving overlay.
  eng::KeyTarget::Mark(Btn(m, countdown, "PauseBtnCountdown", {0.f, 1.f}, {560.f, -70.f}, "II", P::kInk, "GamePause", {}, {120.f, 110.f}),
                       eng::KeyRole::WhenNothingOpen);
  countdown->SetActive(false);
  m._timerPanel = countdown;

  SceneObject* pause = Page("PausePanel", canvas);
  Label(pause, "Paused", {0.f, 240.f}, "Paused", 80.f);
  // The Close role sits on the button that runs GameResume, so closing the page goes through
  // PauseFlow and does more than hide the panel.
  eng::KeyTarget::Mark(Btn(m, pause, "Resume", P::kCentre, {0.f, 80.f}, "Resume", P::kGreen, "GameResume"), eng::KeyRole::Close);
  Btn(m, pause, "Restart", P::kCentre, {0.f, -50.f}, "Restart", P::kAmber, "RestartGame");
  Btn(m, pause, "HomeBtnPause", P::kCentre, {0.f, -180.f}, "Home", P::kRed, "Home");
  m._pausePanel = pause;

  RaceCompletePanel(m, canvas);

  // The loading screen, then the black fade over everything.
  SceneObject* load = Page("Loading", canvas);
  eng::Image* bar = UiBuilder::Panel("Bar", load, P::kCentre, {0.f, -300.f}, {1200.f, 44.f}, P::kGreen, 22.f, "pill");
  bar->fillMethod = eng::FillMethod::Horizontal;
  m.loadingBar = bar;
  m.loadingPer = Label(load, "Percent", {0.f, -230.f}, "0%", 44.f);
  Label(load, "LoadingTitle", {0.f, 60.f}, "Loading...", 64.f);
  m.loading = load;
  eng::Image* fade = UiBuilder::Panel("Fade", canvas, P::kCentre, {0.f, 0.f}, {1920.f, 1080.f}, glm::vec4(0.f, 0.f, 0.f, 1.f));
  // The fade lies above the other screens and runs as the countdown begins, so it has to let taps
  // reach the pause button under it.
  UiBuilder::PassTapsThrough(fade->gameObject());
  fade->gameObject().SetActive(false);
  m._fadeImage = fade;
  return canvas;
}

void RacingPanels::Hud(RacingManager& m, PositionManager& places, SceneObject* overlay) {
  eng::Image* pill = UiBuilder::Panel("PlacePill", overlay, {0.5f, 1.f}, {0.f, -80.f}, {340.f, 110.f},
                                      UiBuilder::Color(0x14232E, 0.85f), 55.f, "pill");
  UiBuilder::PassTapsThrough(pill->gameObject());
  // Fixed starting text, not worked out from the number of opponents; PositionManager reaches the
  // label through posText.
  places.posText = UiBuilder::Label("PlaceText", &pill->gameObject(), P::kCentre, {0.f, 0.f}, {320.f, 100.f}, " 4 / 4", 68.f,
                                    P::kAmber, eng::TextAnchor::MiddleCenter, true);
  eng::Image* cash = UiBuilder::Panel("CashPill", overlay, {1.f, 1.f}, {-470.f, -70.f}, {300.f, 84.f},
                                      UiBuilder::Color(0x14232E, 0.8f), 42.f, "pill");
  UiBuilder::PassTapsThrough(cash->gameObject());
  // Has to be set before RacingManager::Start runs, because Start attaches the CashLabel only when
  // _currency is filled.
  m._currency = UiBuilder::Label("Cash", &cash->gameObject(), P::kCentre, {0.f, 0.f}, {280.f, 70.f}, "0", 44.f, P::kWhite);
  eng::KeyTarget::Mark(Btn(m, overlay, "PauseBtn", {0.f, 1.f}, {560.f, -70.f}, "II", P::kInk, "GamePause", {}, {120.f, 110.f}),
                       eng::KeyRole::WhenNothingOpen);
}

void RacingPanels::SkipButton(SceneObject* cutscene) {
  // The canvas is a child of the cut scene, so the button goes away when StartGameplay switches
  // the cut scene off.
  SceneObject* canvas = UiBuilder::Canvas("CutsceneCanvas", 5, cutscene);
  eng::Button* skip = UiBuilder::Button("SkipBtn", canvas, {1.f, 0.f}, {-200.f, 100.f}, {280.f, 100.f}, "Skip", P::kInk, P::kWhite);
  skip->onClick.AddBinding(cutscene, "CutScene", "Skip");
}

}  // namespace game
