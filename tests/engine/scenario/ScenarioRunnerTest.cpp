/*
 * Plays short text scripts against a running engine and checks the failure text that comes back,
 * empty for a pass, and in many tests the number of frames used. The fixture resets the engine and
 * empties the store before each test, and Play hands one script to a new ScenarioRunner. The
 * loaded scene lives on between two Play calls in the same test, and some checks rely on that.
 * Expected frame counts follow from 60 frames to a second of clock time and one frame for a scene
 * load. Extension handlers are shared by the whole process, so the test that swaps them puts them
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/testscenes/EngineTestScenes.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::ScenarioRunner;

// A boot scene's loader: asks for the next scene as soon as it wakes.
class BootProbe : public eng::Component {
 public:
  void Awake() override { eng::SceneManager::LoadScene("EngineTestLifecycle"); }
};

// The engine with its UI in the frame loop, the headless audio device, an
// in-memory store and the engine test scenes.
class RunnerTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before the first test of the suite. The scenes registered here have
  // to outlast the Engine::Reset in SetUp, because scripts load them by name in test after test.
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::EngineTestScenes::Register();
    eng::AudioSystem::Init(true);
  }
  // Besides GoogleTest's own call, the two table-driven tests call this and TearDown around each
  // row, so that a row starts without the scene and store keys of the row before. The failure
  // table depends on it: one row sets Money to 500 and the next expects that there is no key
  // Money.
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::Engine::AddSystem(&ui);
  }
  // The engine was given the address of ui, a member of this fixture, so it has to let go of it
  // before GoogleTest destroys the fixture.
  void TearDown() override {
    eng::Engine::RemoveSystem(&ui);
    eng::Engine::Reset();
  }

  // Plays `text`; "" when it passed, else the failure.
  std::string Play(const std::string& text) {
    // The runner is new for each call, so failure text and frame count start afresh, while engine
    // and store are left as the previous call in the same test made them.
    ScenarioRunner runner;
    const bool passed = runner.RunText(text, "t.scn");
    // Holds the two ways of reporting together for each script played: RunText returns true
    // exactly when the failure text is empty.
    EXPECT_EQ(passed, runner.failure().empty());
    frames = runner.framesRun();
    return runner.failure();
  }

  eng::UiSystem ui;
  // Frames used by the latest Play. Each call overwrites it, so it has to be checked before the
  // next script is played.
  int frames = 0;
};

TEST_F(RunnerTest, PassingScriptLeavesNoFailure) {
  EXPECT_EQ(Play("scene EngineTestLifecycle\n"
                 "frames 2\n"
                 "let n = HookProbe#First.log\n"
                 "expect HookProbe#First.log == $n\n"
                 "expect Time.frameCount == 3\n"),
            "");
  // One frame for the scene load plus the two asked for, which is also why Time.frameCount reads 3
  // inside the script.
  EXPECT_EQ(frames, 3);
}

// A failure names the file, the line and the command, then what was expected and seen.
TEST_F(RunnerTest, FailuresNameTheLineAndWhatWasExpectedAndSeen) {
  struct Case {
    const char* script;
    const char* failure;  // the whole message, or its start when it ends in '*'
  };
  // Script lines count from 1, so a command after one "\n" fails as "t.scn:2". The text after the
  // command gives the expected value worked out, with its source in brackets when the two differ:
  // "2 + 1" is reported as "3 (2 + 1)". Rows ending in '*' pin only the start of a message, so the
  // rest of its wording may change without touching this table.
  const Case cases[] = {
      {"scene EngineTestStore\nexpect StoreProbe.visitsAtStart == 2 + 1",
       "t.scn:2: expect StoreProbe.visitsAtStart == 2 + 1: expected StoreProbe.visitsAtStart == 3 (2 + 1), saw 0"},
      {"store set int Money 500\nexpect store Money < 100",
       "t.scn:2: expect store Money < 100: expected store Money < 100, saw 500"},
      {"expect store Money == 1", "t.scn:1: expect store Money == 1: expected store Money == 1, saw no key Money"},
      {"store set string Name \"Ada\"\nexpect nostore Name", "t.scn:2: expect nostore Name: expected no store key Name, saw \"Ada\""},
      {"let x = store Missing", "t.scn:1: let x = store Missing: expected a store key Missing, saw none"},
      {"scene EngineTestLifecycle\nexpect scene Boot", "t.scn:2: expect scene Boot: expected scene Boot, saw scene EngineTestLifecycle"},
      {"scene Nowhere", "t.scn:1: scene Nowhere: expected a registered scene, saw no scene named \"Nowhere\"*"},
      {"scene EngineTestLifecycle\nexpect visible /Late", "t.scn:2: expect visible /Late: expected /Late visible, saw hidden (inactive)"},
      {"scene EngineTestLifecycle\nexpect visible /Late/LateChild",
       "t.scn:2: expect visible /Late/LateChild: expected /Late/LateChild visible, saw hidden (a parent is inactive)"},
      {"scene EngineTestLifecycle\nexpect hidden /First", "t.scn:2: expect hidden /First: expected /First hidden, saw visible"},
      {"expect log \"never said\"", "t.scn:1: expect log \"never said\": expected a game log line \"never said\", saw no game log line*"},
      {"expect Nobody.x == 1", "t.scn:1: expect Nobody.x == 1: unknown type Nobody*"},
      {"scene EngineTestLifecycle\nexpect HookProbe.nope == 1", "t.scn:2: expect HookProbe.nope == 1: HookProbe (a HookProbe) has no field 'nope'*"},
      {"scene EngineTestLifecycle\nexpect HookProbe.log == 1", "t.scn:2: expect HookProbe.log == 1: cannot compare*"},
      {"expect Time.timeScale == $missing", "t.scn:1: expect Time.timeScale == $missing: no variable $missing*"},
      {"scene EngineTestLifecycle\ncall SwitchProbe.Explode", "t.scn:2: call SwitchProbe.Explode: SwitchProbe (a SwitchProbe) has no operation 'Explode'*"},
      {"scene EngineTestStore\ncall StoreProbe.Add", "t.scn:2: call StoreProbe.Add: expected 1 argument for Add of StoreProbe on /Visitor, saw 0"},
      {"store set int Money 2.5", "t.scn:1: store set int Money 2.5: expected a whole number, saw 2.5"},
      {"store set int Money \"lots\"", "t.scn:1: store set int Money \"lots\": expected a number, saw \"lots\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();
    const std::string failure = Play(c.script);
    std::string want = c.failure;
    // The empty() test comes first because back() on an empty string is undefined. With a '*' the
    // marker is dropped and only as many characters as remain are compared; the full failure is
    // printed on a mismatch.
    if (!want.empty() && want.back() == '*') {
      want.pop_back();
      EXPECT_EQ(failure.substr(0, want.size()), want) << failure;
    } else {
      EXPECT_EQ(failure, want);
    }
    TearDown();
  }
}

TEST_F(RunnerTest, ParseErrorsAndUnknownCommandsFailBeforeAnyFrame) {
  EXPECT_EQ(Play("frames 3\nwait nope\nfrmes 2\n"), "t.scn:2: expected a number, saw 'nope'");
  EXPECT_EQ(frames, 0);
  // Unknown names are gathered rather than stopping at the first, one message to a line.
  // ExtensionRegistry registers both "honk" and "weather" for a while, and has to remove them
  // again for this test to hold in any test order.
  EXPECT_EQ(Play("frames 3\nhonk @Player\nexpect weather \"rain\"\n"),
            "t.scn:2: unknown command 'honk' (expected seed, store, scene, frames, wait, waitgame, until, click, type, key, "
            "enter, leave, drive, call, ads, let or expect)\n"
            "t.scn:3: unknown expectation 'expect weather' (expected 'expect REF OP VALUE' or one of visible, hidden, store, "
            "nostore, log, scene, ad, event, sound)");
  EXPECT_EQ(frames, 0);
}

TEST_F(RunnerTest, ASceneThatMovesOnAtOnceStillLoads) {
  // BootProbe asks for the next scene during the load of this one. The scene command must still
  // finish with RunnerTestBoot as the current scene, and the switch must show up only in the frame
  // that follows.
  eng::SceneManager::Register("RunnerTestBoot", [](eng::Scene& s) { s.CreateObject("Boot")->AddComponent<BootProbe>(); });
  EXPECT_EQ(Play("scene RunnerTestBoot\nexpect scene RunnerTestBoot\nuntil scene EngineTestLifecycle max 0.1\n"), "");
  // One frame loads the boot scene and one more, spent in until, brings in EngineTestLifecycle,
  // well inside the 0.1 s bound of six frames.
  EXPECT_EQ(frames, 2);
}

TEST_F(RunnerTest, WaitsRunWholeFramesOfClockTime) {
  EXPECT_EQ(Play("wait 0.5\n"), "");
  // 0.5 s at 60 frames a second is 30 frames.
  EXPECT_EQ(frames, 30);
  // 0.01 s is 0.6 of a frame and is rounded up to one whole frame, while a wait of 0 and "frames
  // 0" use none, so the total is 1.
  EXPECT_EQ(Play("wait 0.01\nwait 0\nframes 0\n"), "");
  EXPECT_EQ(frames, 1);
}

// waitgame S ends in the frame in which a routine's Seconds(S), started at the
// same moment, ends; and a real-time wait runs on at time scale 0.
TEST_F(RunnerTest, WaitGameMatchesTheRoutinesGameTimeWait) {
  // The wait is split into 0.9 s and 0.1 s to catch the edge: the routine must still be waiting
  // after the first part and be done after the second, with no spare frame between. The third
  // nested step is due one frame later, which the closing "frames 1" supplies.
  EXPECT_EQ(Play("scene EngineTestRoutines\n"
                 "call RoutineProbe.StartWaits\n"
                 "waitgame 0.9\n"
                 "expect RoutineProbe.gameDone == false\n"
                 "waitgame 0.1\n"
                 "expect RoutineProbe.gameDone == true\n"
                 "expect RoutineProbe.invokeDone == true\n"
                 "expect RoutineProbe.nestedSteps == 2\n"
                 "frames 1\n"
                 "expect RoutineProbe.nestedSteps == 3\n"),
            "");
  // At time scale 0 the 1.5 s wait still ends and the real-time routine with it, while Time.time
  // keeps the value saved in $t and the game-time routine stays unfinished.
  EXPECT_EQ(Play("scene EngineTestRoutines\n"
                 "call RoutineProbe.SetTimeScale 0\n"
                 "call RoutineProbe.StartWaits\n"
                 "let t = Time.time\n"
                 "wait 1.5\n"
                 "expect RoutineProbe.realDone == true\n"
                 "expect RoutineProbe.gameDone == false\n"
                 "expect Time.time == $t\n"),
            "");
}

// Game-time waits stand still at time scale 0; real-time waits do not.
TEST_F(RunnerTest, WaitGameFailsAfterItsBoundWhenTimeStandsStill) {
  const std::string failure = Play(
      "scene EngineTestRoutines\n"
      "call RoutineProbe.SetTimeScale 0\n"
      "waitgame 2\n");
  // The bound is counted in clock time, as game time would never reach it here; the message gives
  // both, along with the time scale that explains the difference.
  EXPECT_EQ(failure,
            "t.scn:3: waitgame 2: expected 2 s of game time to pass, saw 0 s in 60 s of clock time (time scale 0)");
  // One frame for the scene load, then 60 s at 60 frames a second: 3601 in all.
  EXPECT_EQ(frames, 1 + 60 * 60);
  // Time scale is static and the script left it at 0, so it is put back to 1 for whatever runs
  // next in this process.
  eng::Time::timeScale = 1.f;
}

TEST_F(RunnerTest, UntilWaitsForWhatIsNotThereYetButNotForWhatNeverCanBe) {
  // The probe appears only after the switch: until waits for it.
  EXPECT_EQ(Play("scene EngineTestAsync\nuntil LoadJobProbe.jobApplied == true max 2\n"), "");
  // A field that does not exist fails at once, not after the bound.
  EXPECT_EQ(Play("scene EngineTestLifecycle\nuntil HookProbe.nope == 1 max 10\n").substr(0, 60),
            std::string("t.scn:2: until HookProbe.nope == 1 max 10: HookProbe (a Hook").substr(0, 60));
  // Only the scene load used a frame; waiting out the bound of 10 s would have added 600.
  EXPECT_EQ(frames, 1);
  // Here the object and the field both exist and the value is merely false, so until keeps trying
  // for the whole bound and then reports the last value seen.
  EXPECT_EQ(Play("scene EngineTestLifecycle\nuntil HookProbe#Late.visible == true max 0.5\n"),
            "t.scn:2: until HookProbe#Late.visible == true max 0.5: still not true after 0.5 s: "
            "expected HookProbe#Late.visible == true, saw false");
  // The scene load plus 0.5 s at 60 frames a second.
  EXPECT_EQ(frames, 1 + 30);
  // This script loads nothing: the scene it reports seeing is the one left by the Play just above,
  // so the order of these calls matters.
  EXPECT_EQ(Play("until scene EngineTestStore max 0.25\n"),
            "t.scn:1: until scene EngineTestStore max 0.25: expected scene EngineTestStore within 0.25 s, saw scene EngineTestLifecycle");
}

TEST_F(RunnerTest, UntilHasADefaultBound) {
  EXPECT_EQ(Play("until Time.timeScale == 2\n"),
            "t.scn:1: until Time.timeScale == 2: still not true after 30 s: expected Time.timeScale == 2, saw 1");
  // Nothing changes the time scale from 1, so the script uses the full default bound. The message
  // puts that at 30 s, which makes 1800 frames, with none added for a scene load.
  EXPECT_EQ(frames, static_cast<int>(ScenarioRunner::kDefaultUntilSeconds * 60));
}

// `click` fails whenever a player could not press the control.
TEST_F(RunnerTest, ClickRules) {
  struct Case {
    const char* button;
    const char* why;  // "" when it is pressed
  };
  const Case cases[] = {
      {"Button#Ok", ""},
      {"/Ok", ""},
      {"Button#Hidden", "hidden"},
      {"Button#InClosedPanel", "hidden"},
      {"Button#Locked", "not interactable"},
      {"Button#Covered", "covered by \"Cover\""},
      {"Button#UnderPopup", "covered by \"Popup\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SetUp();
    const std::string failure = Play(std::string("scene EngineTestUi\nclick ") + c.button + "\nexpect ClickProbe.clicks == 1\n");
    if (!*c.why) {
      EXPECT_EQ(failure, "");
    } else {
      const std::string start = std::string("t.scn:2: click ") + c.button + ": a player could not press " + c.button + ": ";
      // The fixed opening is compared exactly, while the reason is only searched for, since the
      // message may say more around it.
      EXPECT_EQ(failure.substr(0, start.size()), start) << failure;
      EXPECT_NE(failure.find(c.why), std::string::npos) << failure;
    }
    TearDown();
  }
  // The reference does find an object, /Probe, but one without a Button. That is reported as the
  // wrong type and not as a control that a player could not press.
  EXPECT_NE(Play("scene EngineTestUi\nclick ClickProbe\n").find("expected ClickProbe to be a Button, saw /Probe has no Button"),
            std::string::npos);
}

TEST_F(RunnerTest, ClickRunsTheBindingAndItsSound) {
  // The volume in "expect sound" is optional: with it a play at that volume is needed, without it
  // a play at another volume would do as well.
  EXPECT_EQ(Play("scene EngineTestUi\n"
                 "click Button#Ok\n"
                 "expect ClickProbe.lastClicked == \"Ok\"\n"
                 "expect Button#Ok.text == \"Ok\"\n"
                 "expect sound Click volume 0.8\n"
                 "expect sound Click\n"),
            "");
  // The message counts one play although the script above clicked the same button, because plays
  // are counted from the start of the current script.
  EXPECT_EQ(Play("scene EngineTestUi\nclick Button#Ok\nexpect sound Click volume 0.3\n"),
            "t.scn:3: expect sound Click volume 0.3: expected a play of Click at volume 0.3, saw 1 at volume 0.8");
  EXPECT_EQ(Play("expect sound Horn\n"), "t.scn:1: expect sound Horn: expected a play of Horn, saw none since the start");
}

TEST_F(RunnerTest, TypeGoesThroughTheFieldsFilters) {
  // The Age field drops the letter from "4x2", and both the field and the probe that listens to it
  // end up with 42. The text is compared once with a bare number and once with a quoted string,
  // and both forms must match.
  EXPECT_EQ(Play("scene EngineTestUi\n"
                 "type InputField#Name \"Ada <b>\"\n"
                 "expect InputField#Name.text == \"Ada <b>\"\n"
                 "expect ClickProbe.typed == \"Ada <b>\"\n"
                 "type InputField#Age \"4x2\"\n"
                 "expect InputField#Age.text == 42\n"
                 "expect ClickProbe.typed == \"42\"\n"),
            "");
  EXPECT_NE(Play("scene EngineTestUi\ntype Button#Ok \"x\"\n").find("expected Button#Ok to be an InputField"), std::string::npos);
}

TEST_F(RunnerTest, KeyIsDownForOneFrameAndUpTheNext) {
  // The key command runs the frame in which the key goes down, so downs is already 1 and ups still
  // 0 when it returns. The release falls in the first of the three frames after it, which keeps
  // heldFrames at 1.
  EXPECT_EQ(Play("scene EngineTestInput\n"
                 "key Escape\n"
                 "expect KeyProbe.downs == 1\n"
                 "expect KeyProbe.ups == 0\n"
                 "frames 3\n"
                 "expect KeyProbe.ups == 1\n"
                 "expect KeyProbe.heldFrames == 1\n"
                 "expect KeyProbe.upFrame == KeyProbe.downFrame + 1\n"),
            "");
}

TEST_F(RunnerTest, VariablesHoldObjectsWeakly) {
  // $late is saved while its object is alive. After the destroy and one frame, the probe's own
  // reference and the variable both stand for an object that is gone and must compare equal, while
  // a living object must differ from them.
  EXPECT_EQ(Play("scene EngineTestLifecycle\n"
                 "let late = SwitchProbe.target\n"
                 "expect HookProbe#Late.gameObject == $late\n"
                 "call SwitchProbe.DestroyTarget\n"
                 "frames 1\n"
                 "expect SwitchProbe.target == $late\n"
                 "expect HookProbe#First.gameObject != $late\n"),
            "");
}

TEST_F(RunnerTest, StoreCommandsAndValuesSurviveASceneSwitch) {
  // visitsAtStart reads the 5 set by the script. The final 9 equals $v + 3, so $v is 6: the
  // scene's start has raised Visits by one, and Add 3 does the rest. The value must then outlive
  // the switch to another scene.
  EXPECT_EQ(Play("store clear\n"
                 "store set int Visits 5\n"
                 "store set float Ratio 0.25\n"
                 "scene EngineTestStore\n"
                 "expect StoreProbe.visitsAtStart == 5\n"
                 "let v = store Visits\n"
                 "call StoreProbe.Add 3\n"
                 "expect store Visits == $v + 3\n"
                 "expect store Ratio == 0.25\n"
                 "scene EngineTestLifecycle\n"
                 "expect store Visits == 9\n"
                 "store clear\n"
                 "expect nostore Visits\n"),
            "");
}

// Modules add commands and expectation kinds; without one, the command says so.
TEST_F(RunnerTest, ExtensionRegistry) {
  // Modules linked into this binary (physics, vehicles, the game's ad service)
  // register these for real; take them out so the missing-handler path shows.
  struct Saved {
    std::string name;
    bool command;
    // Held by value, since the registry's own entry goes away when the handler is removed.
    eng::ScenarioExtensions::Handler handler;
  };
  std::vector<Saved> saved;
  for (const char* verb : {"enter", "drive"})
    if (auto* h = eng::ScenarioExtensions::FindCommand(verb)) {
      // Copy first, then remove: h points at the handler that RemoveCommand takes out.
      saved.push_back({verb, true, *h});
      eng::ScenarioExtensions::RemoveCommand(verb);
    }
  if (auto* h = eng::ScenarioExtensions::FindExpectation("ad")) {
    saved.push_back({"ad", false, *h});
    eng::ScenarioExtensions::RemoveExpectation("ad");
  }
  // The destructor puts the saved handlers back on any way out of the test. It reads saved through
  // a reference, so restore is declared after saved and is destroyed before it.
  struct Restore {
    std::vector<Saved>& s;
    ~Restore() {
      for (auto& x : s)
        if (x.command) eng::ScenarioExtensions::AddCommand(x.name, x.handler);
        else eng::ScenarioExtensions::AddExpectation(x.name, x.handler);
    }
  } restore{saved};
  EXPECT_EQ(Play("enter @Player Cafeteria\n"), "t.scn:1: enter @Player Cafeteria: enter is not available in this build");
  EXPECT_EQ(Play("expect ad interstitial \"Order_Taco\"\n"),
            "t.scn:1: expect ad interstitial \"Order_Taco\": expect ad is not available in this build");
  EXPECT_EQ(Play("drive Car throttle 1 steer 0 for 2\n"), "t.scn:1: drive Car throttle 1 steer 0 for 2: drive is not available in this build");

  std::string seen;
  // A handler returns "" for success or the text to put after the file, line and command. This one
  // captures seen by reference, so it must be removed before the test returns.
  ScenarioRunner::RegisterCommand("drive", [&seen](eng::ScenarioContext& s, const eng::ScenarioCommand& c) -> std::string {
    // std::to_string prints six decimals, so the cuts turn "1.000000" into "1.0" and "-0.500000"
    // into "-0.5".
    seen = c.refs[0].text + " " + std::to_string(c.numbers[0]).substr(0, 3) + " " + std::to_string(c.numbers[1]).substr(0, 4);
    s.StepSeconds(static_cast<float>(c.numbers[2]));
    return "";
  });
  // The parser has no grammar for "honk", so the handler gets its operands as plain words. It has
  // to parse the reference itself and resolve it against the running scenario, passing on the
  // error text if either step fails.
  ScenarioRunner::RegisterCommand("honk", [](eng::ScenarioContext& s, const eng::ScenarioCommand& c) -> std::string {
    eng::Value v;
    std::string error;
    eng::ScenarioRef ref;
    if (!eng::ScenarioParser::ParseReference(c.words.at(0), ref, error) || !s.Resolve(ref, v, error)) return error;
    return "expected a quiet street, saw " + v.AsString();
  });
  // Quoted words arrive with their quotes, so the comparison includes them.
  ScenarioRunner::RegisterExpectation("weather", [](eng::ScenarioContext&, const eng::ScenarioCommand& c) -> std::string {
    return c.words.at(0) == "\"sun\"" ? "" : "expected sun, saw " + c.words.at(0);
  });
  EXPECT_EQ(Play("drive Car throttle 1 steer -0.5 for 2\nexpect weather \"sun\"\n"), "");
  EXPECT_EQ(seen, "Car 1.0 -0.5");
  // The handler stepped the two seconds given after "for", which is 120 frames.
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(Play("expect weather \"rain\"\n"), "t.scn:1: expect weather \"rain\": expected sun, saw \"rain\"");
  EXPECT_EQ(Play("honk Time.timeScale\n"), "t.scn:1: honk Time.timeScale: expected a quiet street, saw 1");
  // These removals have to come before restore is destroyed at the closing brace; done later, they
  // would take out the real "drive" handler that it had just put back.
  eng::ScenarioExtensions::RemoveCommand("drive");
  eng::ScenarioExtensions::RemoveCommand("honk");
  eng::ScenarioExtensions::RemoveExpectation("weather");
}

TEST_F(RunnerTest, ExpectLogReadsTheGamesChannelSinceTheStart) {
  // The same text as the script logs later, so the next check fails only if lines from before the
  // start are left out.
  eng::Debug::Log("RoutineProbe: game-time wait over");  // before the scenario: does not count
  EXPECT_NE(Play("expect log \"RoutineProbe: game-time wait over\"\n"), "");
  EXPECT_EQ(Play("scene EngineTestRoutines\n"
                 "call RoutineProbe.StartWaits\n"
                 "waitgame 1\n"
                 "expect log \"RoutineProbe: game-time wait over\"\n"),
            "");
}

}  // namespace
