/*
 * Runs the building blocks shared by the game modes (loading overlay, pause, level payout,
 * rewarded adverts, cash spending and labels, screen fade, timed bar) against a small live scene
 * with a headless engine. A test loads the mode scene, starts a routine or calls a helper, then
 * steps fixed 1/60 s frames and checks what became visible. Results are read from three shared
 * places: the persistent store for the balance, the advert request log for placements, and the
 * refs kept when the scene was built. Those places are static and outlive a test, so the fixture
 * resets them before each one. Pure rules such as progress rounding and the cash count are checked
 * without a scene.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TestAdProvider.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/modes/CashLabel.h"
#include "game/modes/CompletePanel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/modes/TimedBar.h"

namespace {

using namespace game;

// A mode scene reduced to what the kit needs: the services, a host for the
// routines, the overlay's bar and text.
const std::string kModeScene = "ModeKitTestScene";
const std::string kNextScene = "ModeKitTestNext";
// Read by BuildMode while the scene is being built, so a test has to change it before Start();
// SetUp puts it back to true.
bool withCash = true;

// Adds no behaviour of its own: it is the component that routines run on and that rewarded adverts
// take as their owner.
class Host : public eng::Component {};

// BuildMode refills these on each load of the mode scene, so a test that calls Start() in a loop
// must take them again on every pass.
struct Built {
  eng::Ref<Host> host;
  eng::Ref<eng::SceneObject> overlay;
  eng::Ref<eng::Image> bar;
  eng::Ref<eng::Text> percent;
} built;

// The overlay starts switched off so that a test can tell whether the code under test switched it
// on. The bar and the percent text sit on objects of their own, so they can be used while the
// overlay is hidden.
void BuildMode(eng::Scene& s) {
  if (withCash) s.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  s.CreateObject("AdsManager")->AddComponent<AdsManager>();
  built.host = s.CreateObject("Host")->AddComponent<Host>();
  built.overlay = s.CreateObject("Overlay");
  built.overlay->SetActive(false);
  built.bar = s.CreateObject("Bar")->AddComponent<eng::Image>();
  built.percent = s.CreateObject("Percent")->AddComponent<eng::Text>();
}

class ModeKitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
    eng::SceneManager::Register(kModeScene, BuildMode);
    eng::SceneManager::Register(kNextScene, [](eng::Scene& s) { s.CreateObject("Next"); });
  }
  // The starting balance of 500 is written before any scene loads, and the cash sums in the tests
  // below count from it.
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::PersistentStore::Instance().SetInt(PlayerPrefsHandler::money, 500);
    eng::PersistentStore::Instance().SetInt(PlayerPrefsHandler::isFirstTime, 1);
    eng::AudioListener::pause = false;
    GameConstants::ResetForTests();
    AdsManager::ClearRequests();
    TestAdProvider::ResetForTests();
    // Cash labels of earlier tests' scenes leave their listener at the next
    // change only; none of those scenes is left after the reset.
    MoneyManager::Changed.RemoveAll();
    withCash = true;
  }
  void TearDown() override { eng::Engine::Reset(); }

  // Input is advanced before each engine frame. Sixty frames make one simulated second, which is
  // how the frame counts in the tests turn into times.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(1.f / 60.f);
    }
  }
  // Two frames are needed: one for the scene switch and one for the new components to start.
  static void Start() {
    eng::SceneManager::LoadScene(kModeScene);
    Frames(2);
  }
  static Host& TheHost() { return *built.host; }
  static LoadingScreen::Parts Parts() { return {built.overlay, built.bar, built.percent}; }
  // Counts exact placement matches since the log was last cleared, so a test that loops over cases
  // clears the log at the top of each pass.
  static int RequestsFor(const std::string& placement) {
    int n = 0;
    for (const AdRequest& r : AdsManager::Requests()) n += r.placement == placement ? 1 : 0;
    return n;
  }
  // Reads the store rather than MoneyManager, so it also works in the scene built without the cash
  // service.
  static int Cash() { return eng::PersistentStore::Instance().GetInt(PlayerPrefsHandler::money, 0); }
  // The object "Next" is created by the target scene alone, so finding it means the switch has
  // happened.
  static bool InNextScene() { return eng::SceneObject::Find("Next") != nullptr; }
};

// The fill is progress / 0.9 held to 0..1: 0.45 gives 0.5, while -0.2 gives 0 and 1.0 gives 1. The
// two rounding cases are exact halves: 0.1125 / 0.9 = 0.125, so 12.5 goes down to 12, and 0.1215 /
// 0.9 = 0.135, so 13.5 goes up to 14.
TEST(LoadingRules, FillAndPercentOfTheEngineProgress) {
  struct Case {
    float progress;
    float fill;
    const char* percent;
  };
  // The engine stops at 0.9 until the scene activates; halves go to the even neighbour.
  for (const Case& c : std::vector<Case>{{-0.2f, 0.f, "0%"},
                                         {0.f, 0.f, "0%"},
                                         {0.45f, 0.5f, "50%"},
                                         {0.1125f, 0.125f, "12%"},
                                         {0.1215f, 0.135f, "14%"},
                                         {0.9f, 1.f, "100%"},
                                         {1.f, 1.f, "100%"}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(LoadingScreen::Fill(c.progress), c.fill, 1e-6f);
    EXPECT_EQ(LoadingScreen::PercentText(LoadingScreen::Fill(c.progress)), c.percent);
  }
  // Without an option the placement is built from the name of the scene being loaded; a placement
  // given in the options replaces it whole.
  EXPECT_EQ(LoadingScreen::Placement("Main", {}), "_Loading_Main");
  LoadingScreen::Options garage;
  garage.placement = "_Selection_Loading";
  EXPECT_EQ(LoadingScreen::Placement("Main", garage), "_Selection_Loading");
}

TEST_F(ModeKitTest, EngineLoadShowsTheOverlayAndAsksOneInterstitial) {
  Start();
  TheHost().StartRoutine(LoadingScreen::Load(Parts(), kNextScene, {}));
  // Checked before any frame has run: the routine has to show the overlay in its first step,
  // inside StartRoutine.
  EXPECT_TRUE(built.overlay->activeSelf());
  Frames(120);
  EXPECT_TRUE(InNextScene());
  EXPECT_EQ(RequestsFor("_Loading_" + kNextScene), 1);
}

TEST_F(ModeKitTest, AnAdvertJustPaidSkipsTheLoadingInterstitial) {
  Start();
  int asked = 0;
  LoadingScreen::Options o;
  // Answers true on every call and counts the calls, so the test also proves that the question is
  // put once and not once per frame.
  o.skipAdvert = [&asked] { return ++asked > 0; };
  TheHost().StartRoutine(LoadingScreen::Load(Parts(), kNextScene, o));
  Frames(120);
  EXPECT_TRUE(InNextScene());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(RequestsFor("_Loading_" + kNextScene), 0);
}

// Each case brackets the switch: the old scene must still be there after 58 or 57 frames, and the
// next one must have arrived six frames later.
TEST_F(ModeKitTest, TimedBarLoadsAtItsMarkAndAdvertisesOnce) {
  struct Case {
    float loadAt;
    int framesBefore;  // frames in which the old scene is certainly still shown
  };
  // The menu's bar loads at a full bar, the garage's at 0.99: one frame sooner.
  for (const Case& c : {Case{1.f, 58}, Case{0.99f, 57}}) {
    SCOPED_TRACE(c.loadAt);
    AdsManager::ClearRequests();
    Start();
    LoadingScreen::Options o;
    o.bar = LoadingScreen::Bar::Timed;
    o.loadAt = c.loadAt;
    o.advertAfter = 0.25f;
    o.placement = "_Menu_Loading";
    o.percentOfElapsed = true;
    TheHost().StartRoutine(LoadingScreen::Load(Parts(), kNextScene, o));
    Frames(c.framesBefore);
    ASSERT_FALSE(InNextScene());
    Frames(6);
    EXPECT_TRUE(InNextScene());
    EXPECT_EQ(RequestsFor("_Menu_Loading"), 1);
  }
}

// Time stops in both passes, but the listener is paused only when music is on. Leave is tried from
// a second pause because it takes no panel and still has to restore both time and audio.
TEST_F(ModeKitTest, PauseStopsTimeAndAudioOnlyWithMusicOn) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music);
    AdsManager::ClearRequests();
    Start();
    eng::Ref<eng::SceneObject> panel = built.overlay;
    PauseFlow::Pause(panel, music);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_EQ(eng::AudioListener::pause, music);
    EXPECT_EQ(RequestsFor("_Pause"), 1);
    PauseFlow::Resume(panel, music);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(eng::AudioListener::pause);
    PauseFlow::Pause(panel, music, "Parking_Pause");
    PauseFlow::Leave(music);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(eng::AudioListener::pause);
    EXPECT_EQ(RequestsFor("Parking_Pause"), 1);
  }
}

// The balance goes 500 + 1000 + 100 = 1600 on showing the panel. Doubling then adds the level
// reward once more, without the bonus, for 2600; the "2000" on the label is the doubled total, not
// an extra payment.
TEST_F(ModeKitTest, CompletePanelPaysRewardAndBonusThenOneDoubling) {
  Start();
  eng::SceneObject* panel = eng::SceneObject::Create("Complete");
  panel->SetActive(false);
  auto text = [](const char* n) { return eng::SceneObject::Create(n)->AddComponent<eng::Text>(); };
  const CompletePanel::Parts parts{panel, text("Level"), text("Bonus"), text("Double"),
                                   eng::SceneObject::Create("DoubleBtn")->AddComponent<eng::Button>()};
  CompletePanel::Show(parts, 1000, CompletePanel::kBonus);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(parts.levelReward->text, "1000");
  EXPECT_EQ(parts.bonusReward->text, "100");
  EXPECT_EQ(parts.doubleReward->text, "2000");
  EXPECT_EQ(Cash(), 1600);
  EXPECT_EQ(RequestsFor("_RaceComplete"), 1);
  EXPECT_TRUE(CompletePanel::GrantDouble(parts, 1000));
  EXPECT_EQ(parts.levelReward->text, "2000");
  EXPECT_FALSE(parts.doubleRewardBtn->interactable);
  EXPECT_EQ(Cash(), 2600);
  EXPECT_FALSE(CompletePanel::GrantDouble(parts, 1000));  // a spent button pays nothing more
  EXPECT_EQ(Cash(), 2600);
}

// The first request shows that 30 frames are enough for a reward to arrive, which gives meaning to
// the unchanged count after the second.
TEST_F(ModeKitTest, RewardedGrantSkipsAnOwnerLeftBehind) {
  Start();
  int granted = 0;
  ModeAdverts::Rewarded(&TheHost(), "DoubleRwd", [&granted] { ++granted; });
  Frames(30);
  EXPECT_EQ(granted, 1);
  // The player leaves while the advert shows: the reward finds no scene to pay into.
  ModeAdverts::Rewarded(&TheHost(), "DoubleRwd", [&granted] { ++granted; });
  // The owner is destroyed before a single frame runs, so the reward is still pending when it
  // goes.
  eng::Lifecycle::DestroyNow(&TheHost().gameObject());
  Frames(30);
  EXPECT_EQ(granted, 1);
}

// Spending succeeds when the balance covers the amount, including exactly: 10 of 10 leaves 0, and
// 0 of 0 passes. A refusal leaves the balance alone and opens the offer. The grant then adds 1000
// to the 3 left in the store and closes both panels passed to it.
TEST_F(ModeKitTest, SpendGuardOpensTheOfferAndTheGrantClosesEveryPanel) {
  Start();
  eng::Ref<eng::SceneObject> offer = eng::SceneObject::Create("Offer"), other = eng::SceneObject::Create("Other");
  offer->SetActive(false);
  struct Case {
    int balance, amount;
    bool spent;
  };
  for (const Case& c : {Case{9, 10, false}, Case{10, 10, true}, Case{0, 0, true}, Case{-5, 1, false}}) {
    SCOPED_TRACE(c.balance);
    eng::PersistentStore::Instance().SetInt(PlayerPrefsHandler::money, c.balance);
    offer->SetActive(false);
    EXPECT_EQ(FreeCashOffer::Spend(c.amount, offer), c.spent);
    EXPECT_EQ(Cash(), c.spent ? c.balance - c.amount : c.balance);
    EXPECT_EQ(offer->activeSelf(), !c.spent);
  }
  other->SetActive(true);
  eng::PersistentStore::Instance().SetInt(PlayerPrefsHandler::money, 3);
  FreeCashOffer::Request(&TheHost(), {offer, other});
  Frames(30);
  EXPECT_EQ(Cash(), 1003);
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(RequestsFor("_FreeCoins"), 1);
}

TEST_F(ModeKitTest, CashLabelFollowsEveryChangeShownOrHidden) {
  // Taken before the scene loads, as the baseline that the listener count must return to at the
  // end.
  const std::size_t before = MoneyManager::Changed.Count();
  Start();
  eng::Text* text = built.percent.get();
  CashLabel::On(text);
  eng::Text* hidden = built.overlay->AddComponent<eng::Text>();  // a page never shown yet
  CashLabel::On(hidden);
  EXPECT_EQ(text->text, "500");
  MoneyManager::Instance->AddMoney(250);
  EXPECT_EQ(Cash(), 750);  // the balance moves at once, the text counts up to it
  // A tenth of a second into the count, so the figure must lie strictly between the old and the
  // new balance.
  Frames(6);
  const int midway = std::stoi(text->text);
  EXPECT_GT(midway, 500);
  EXPECT_LT(midway, 750);
  Frames(static_cast<int>(CashLabel::kCountSeconds * 60.f));
  EXPECT_EQ(text->text, "750");
  MoneyManager::Instance->SubtractMoney(700);
  EXPECT_EQ(hidden->text, "50");  // a hidden label does not count
  Frames(static_cast<int>(CashLabel::kCountSeconds * 60.f) + 1);
  EXPECT_EQ(text->text, "50");
  // A direct store write tells no listener, so the hidden label can learn of 42 only by reading
  // the store when it is switched on.
  eng::PersistentStore::Instance().SetInt(PlayerPrefsHandler::money, 42);  // written past the cash service
  built.overlay->SetActive(true);
  Frames(1);
  EXPECT_EQ(hidden->text, "42");  // read afresh when shown
  eng::SceneManager::LoadScene(kNextScene);
  Frames(2);
  // Labels whose scene is gone drop their listener at the next change, so one change has to be
  // made before the counts are compared.
  ModeCash::Add(1);
  EXPECT_EQ(MoneyManager::Changed.Count(), before);  // the labels left with their scene
}

// Elapsed times past the end must hold the target, as at 5 s. The INT_MIN to INT_MAX cases span
// 4294967295, which does not fit in an int, so the difference has to be worked out in a wider
// type.
TEST(CashCount, EasesOutWithinItsEndsAndLandsExactly) {
  struct Case {
    int from, to;
    float elapsed;
    int lo, hi;  // where the figure may be
  };
  for (const Case& c : std::vector<Case>{{0, 1000, 0.f, 0, 0},
                                         {0, 1000, 0.3f, 800, 900},  // eased out: most of the way by half time
                                         {0, 1000, 0.6f, 1000, 1000},
                                         {0, 1000, 5.f, 1000, 1000},
                                         {1000, 0, 0.3f, 100, 200},   // counting down
                                         {INT_MIN, INT_MAX, 0.59f, 0, INT_MAX},
                                         {INT_MAX, INT_MIN, 0.6f, INT_MIN, INT_MIN},
                                         {7, 7, 0.1f, 7, 7}}) {
    const int v = CashLabel::CountValue(c.from, c.to, c.elapsed);
    EXPECT_GE(v, c.lo) << c.from << " to " << c.to << " at " << c.elapsed;
    EXPECT_LE(v, c.hi) << c.from << " to " << c.to << " at " << c.elapsed;
  }
}

// The store already holds 500, so adding INT_MAX would overflow an int; the balance must stop at
// INT_MAX instead. The label still has to hear of the change with no MoneyManager in the scene.
TEST_F(ModeKitTest, CashWithoutTheCashServiceStillReportsAndHoldsTheRange) {
  withCash = false;
  Start();
  ASSERT_FALSE(MoneyManager::Instance);
  eng::Text* text = built.percent.get();
  CashLabel::On(text);
  Frames(1);
  ModeCash::Add(INT_MAX);
  EXPECT_EQ(Cash(), INT_MAX);
  Frames(static_cast<int>(CashLabel::kCountSeconds * 60.f) + 1);
  EXPECT_EQ(text->text, std::to_string(INT_MAX));
}

// The image must still be on at frame 50 and off by frame 53. That fits alpha falling by one per
// second, since 0.85 s is 51 frames.
TEST_F(ModeKitTest, FadeClearsFromItsPeakThenSwitchesOff) {
  Start();
  eng::Image* image = built.bar.get();
  TheHost().StartRoutine(ScreenFade::Run(image, true, 0.85f));
  EXPECT_TRUE(image->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(image->color.a, 0.85f);
  Frames(50);
  EXPECT_TRUE(image->gameObject().activeSelf());
  EXPECT_LT(image->color.a, 0.1f);
  Frames(3);
  EXPECT_FALSE(image->gameObject().activeSelf());
}

// 1.1 s is 66 frames, so the checks at 60 and 70 lie on either side of the end. The action notes
// the overlay's state while it runs, which is what separates hiding before it from hiding after
// it.
TEST_F(ModeKitTest, TimedBarRunsItsActionWhenFullAndHidesAsAsked) {
  struct Case {
    TimedBar::Hide hide;
    bool shownDuringAction, shownAfter;
  };
  for (const Case& c : {Case{TimedBar::Hide::AfterAction, true, false}, Case{TimedBar::Hide::BeforeAction, false, false},
                        Case{TimedBar::Hide::Never, true, true}}) {
    Start();
    eng::Ref<eng::SceneObject> overlay = built.overlay;
    int ran = 0;
    bool shownDuring = false;
    TimedBar::Options o;
    o.seconds = 1.1f;
    o.hide = c.hide;
    // The action holds references to locals of this pass, so it must have run before the pass
    // ends; the check at frame 70 confirms that.
    TheHost().StartRoutine(TimedBar::Run({overlay, built.bar, {}}, o, [&] {
      ++ran;
      shownDuring = overlay->activeSelf();
    }));
    EXPECT_TRUE(overlay->activeSelf());
    Frames(60);
    EXPECT_EQ(ran, 0);  // 1.1 s have not passed
    Frames(10);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(shownDuring, c.shownDuringAction);
    EXPECT_EQ(overlay->activeSelf(), c.shownAfter);
  }
}

}  // namespace
