/*
 * Tests animation playback frame by frame: Animator parameters, states, transitions and layers,
 * clip sampling and events, CutScene, clips read from JSON, and use from a scenario script. The
 * tests build small objects, move time on with Frames, and then check transforms and the calls
 * CallProbe recorded. The AnimTest fixture resets the engine and the captured log around each
 * test, as these are shared by the whole program.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CutScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scenario/ScenarioRunner.h"

namespace eng {

// What clips call: every call lands in `calls`, in order.
class CallProbe : public Component {
 public:
  std::vector<std::string> calls;
  void Hit(const std::string& what) { calls.push_back(what); }
  void Ended() { calls.push_back("end"); }
};

ENG_REFLECTION(CallProbe) { t.Op("Hit", &CallProbe::Hit).Op("Ended", &CallProbe::Ended); }
// This program's own types, registered as a folder's list would.
const bool kRegistered = [] {
  // Runs while globals are initialised, ahead of the tests, because clips and scripts find
  // CallProbe and its operations by name.
  Register_CallProbe();
  return true;
}();

namespace {

constexpr float kFrame = 0.1f;

// Counts captured lines, not occurrences. SetUp empties the log, so a result of 1 means once in
// this test.
int EngineLinesWith(const std::string& fragment) {
  int n = 0;
  for (const auto& l : Debug::EngineLines()) n += l.find(fragment) != std::string::npos;
  return n;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::AddSystem(&AnimationSystem::Instance());
    Debug::SetEcho(false);
    Debug::ClearCaptured();
  }
  // Undoes SetUp: the animation system is one shared instance, so it is emptied and removed, and
  // echo is switched back on.
  void TearDown() override {
    AnimationSystem::Instance().Clear();
    Engine::Reset();
    Engine::RemoveSystem(&AnimationSystem::Instance());
    Debug::SetEcho(true);
  }
  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
  }
};

// A 1 s clip: the root yaws 0 -> 90 degrees, child "Arm" rises 0 -> 2 and
// grows to scale 3; calls at 0, 0.35 and the very end.
std::shared_ptr<AnimationClip> ArmClip(bool loop = false) {
  // The length passed is 0, yet the clip plays for one second, the time of its last keys. The
  // calls are added as 0.35, 0, 1, while the tests expect them in time order.
  auto clip = std::make_shared<AnimationClip>("Wave", 0.0f, loop);
  clip->AddEulerRotation("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
  clip->AddPosition("Arm", {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
  clip->AddScale("Arm", {{0.5f, glm::vec3(1)}, {1.0f, glm::vec3(3)}});
  clip->AddEvent(0.35f, BoundCall::OnPath("", "CallProbe", "Hit", Value("middle")));
  clip->AddEvent(0.0f, BoundCall::OnPath("", "CallProbe", "Hit", Value("start")));
  clip->AddEvent(1.0f, BoundCall::OnPath("", "CallProbe", "Hit", Value("end")));
  return clip;
}

struct Rig {
  SceneObject* root;
  Transform* arm;
  CallProbe* probe;
  Animator* anim;
};

// The child's name and the probe on the root match the paths ArmClip uses. The rig's pointers own
// nothing.
Rig MakeRig() {
  Rig r;
  r.root = SceneObject::Create("Person");
  r.arm = &SceneObject::Create("Arm", r.root)->transform();
  r.probe = r.root->AddComponent<CallProbe>();
  r.anim = r.root->AddComponent<Animator>();
  return r;
}

TEST_F(AnimTest, ParametersByNameAndUnknownNamesLoggedOnce) {
  Rig r = MakeRig();
  Animator& a = *r.anim;
  a.AddParameter("Move", AnimatorParameterType::Float, 0.25f);
  a.AddParameter("Count", AnimatorParameterType::Int, 2.6f);
  a.AddParameter("Sit", AnimatorParameterType::Bool);
  a.AddParameter("HasWon", AnimatorParameterType::Trigger);
  const TypeInfo* info = TypeRegistry::Of<Animator>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->dynamicField);

  struct Case {
    const char* name;
    std::function<void()> set;
    Value want;  // as the scenario runner reads it
  } cases[] = {
      {"Move", [] {}, Value(0.25f)},
      {"Count", [] {}, Value(3)},  // the default rounds
      {"Sit", [] {}, Value(false)},
      {"Move", [&] { a.SetFloat("Move", 1.5f); }, Value(1.5f)},
      {"Count", [&] { a.SetInteger("Count", -4); }, Value(-4)},
      {"Sit", [&] { a.SetBool("Sit", true); }, Value(true)},
      {"HasWon", [&] { a.SetTrigger("HasWon"); }, Value(true)},
      {"HasWon", [&] { a.ResetTrigger("HasWon"); }, Value(false)},
  };
  // The cases build on each other: the first three read the defaults, each later one changes a
  // value and reads it back. Comparing type names as well tells a bool from a number.
  for (const Case& c : cases) {
    c.set();
    Value got;
    ASSERT_TRUE(info->dynamicField(&a, c.name, got)) << c.name;
    EXPECT_EQ(got.TypeName(), c.want.TypeName()) << c.name;
    EXPECT_EQ(got.AsString(), c.want.AsString()) << c.name;
  }
  EXPECT_FLOAT_EQ(a.GetFloat("Move"), 1.5f);
  EXPECT_EQ(a.GetInteger("Count"), -4);
  EXPECT_TRUE(a.GetBool("Sit"));

  // Unknown names: default values, one engine line per name, nothing else changes.
  Value none;
  EXPECT_FALSE(info->dynamicField(&a, "Dead", none));  // reflection asks quietly
  // Three rounds of five calls with unknown names, yet the counts below expect one line per name.
  // Dead alone is used six times, by setter and getter.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Dead", true);
    EXPECT_FALSE(a.GetBool("Dead"));
    EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
    a.Play("Flying");
    a.SetLayerWeight(7, 1.0f);
  }
  EXPECT_EQ(EngineLinesWith("\"Dead\""), 1);
  EXPECT_EQ(EngineLinesWith("\"Speed\""), 1);
  EXPECT_EQ(EngineLinesWith("\"Flying\""), 1);
  EXPECT_EQ(EngineLinesWith("\"7\""), 1);
  EXPECT_FALSE(a.HasParameter("Dead"));
}

TEST_F(AnimTest, ClipSamplesBetweenKeysAndFiresEachEventOnceAtItsMoment) {
  Rig r = MakeRig();
  r.anim->AddState("Idle");
  r.anim->AddState("Wave", ArmClip());
  Frames(1);
  r.anim->Play("Wave");
  EXPECT_EQ(r.anim->currentState(), "Wave");

  // Worked out from ArmClip: at 0.7 s the arm is at 0.7 * 2 = 1.4 and the yaw at 0.7 * 90 = 63.
  // The scale, whose keys start at 0.5 s, is at 1 + 0.4 * 2 = 1.8.
  struct Step {
    int frames;  // of 0.1 s each, since the last step
    float armY, yaw, scale;
    std::vector<std::string> calls;
  } steps[] = {
      {1, 0.2f, 9.0f, 1.0f, {"start"}},                    // 0.1 s
      {2, 0.6f, 27.0f, 1.0f, {"start"}},                   // 0.3 s
      {1, 0.8f, 36.0f, 1.0f, {"start", "middle"}},         // 0.4 s: passed 0.35
      {3, 1.4f, 63.0f, 1.8f, {"start", "middle"}},         // 0.7 s
      {3, 2.0f, 90.0f, 3.0f, {"start", "middle", "end"}},  // 1.0 s: the end
      {2, 2.0f, 90.0f, 3.0f, {"start", "middle", "end"}},  // held there: nothing fires again
  };
  int frames = 0;
  for (const Step& s : steps) {
    Frames(s.frames);
    frames += s.frames;
    SCOPED_TRACE(frames);
    EXPECT_NEAR(r.arm->localPosition().y, s.armY, 1e-4f);
    EXPECT_NEAR(r.root->transform().localEulerAngles().y, s.yaw, 1e-2f);
    EXPECT_NEAR(r.arm->localScale().x, s.scale, 1e-4f);
    // The list isn't cleared between steps, so an event fired twice shows up as well as one
    // missed.
    EXPECT_EQ(r.probe->calls, s.calls);
  }
  EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 1.0f);

  // Looping, each pass fires again; a 2.5-loop frame fires every pass in order.
  r.probe->calls.clear();
  r.anim->AddState("WaveLoop", ArmClip(true));
  r.anim->Play("WaveLoop");
  // (A frame's game time is capped at 0.1 s: feed the long step in directly.)
  AnimationSystem::Instance().Step(2.5f, 2.5f);
  // Two full passes and half of a third, which gets past 0.35 but not to the end call.
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"start", "middle", "end", "start", "middle", "end", "start", "middle"}));
  // Looping time isn't wrapped to 0..1: the whole part counts the passes.
  EXPECT_NEAR(r.anim->normalizedTime(), 2.5f, 1e-4f);
}

TEST_F(AnimTest, TransitionsLayersAndTimeScale) {
  Rig r = MakeRig();
  Animator& a = *r.anim;
  a.AddParameter("Open", AnimatorParameterType::Trigger);
  a.AddParameter("Move", AnimatorParameterType::Float);
  auto lift = std::make_shared<AnimationClip>("Lift");
  lift->AddPosition("Arm", {{0.0f, {0, 4, 0}}, {1.0f, {0, 4, 0}}});
  a.AddState("Closed");
  a.AddState("Opening", lift);
  a.AddState("Walk");
  a.AddTransition({"Closed", "Opening", {{"Open", AnimatorConditionMode::If}}});
  a.AddTransition({"", "Walk", {{"Move", AnimatorConditionMode::Greater, 0.5f}}});
  a.AddTransition({"Opening", "Closed", {}, 1.0f});  // back once played through

  Frames(2);
  EXPECT_EQ(a.currentState(), "Closed");
  a.SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(a.currentState(), "Opening");
  EXPECT_FALSE(a.GetBool("Open"));  // used up
  EXPECT_FLOAT_EQ(r.arm->localPosition().y, 4.0f);
  // Ten frames bring Opening to normalized time 1.0, the exit time of the transition without
  // conditions.
  Frames(10);
  EXPECT_EQ(a.currentState(), "Closed");
  a.SetFloat("Move", 1.0f);
  Frames(1);
  EXPECT_EQ(a.currentState(), "Walk");

  // A second layer at weight 0.5 mixes its pose halfway into the first's.
  r.arm->SetLocalPosition({0, 0, 0});
  const int upper = a.AddLayer("Upper", 0.5f);
  // No Play call is needed: a layer starts in the first state added to it, as the base layer did
  // with Closed.
  a.AddState("Raise", lift, upper);
  Frames(1);
  // Walk has no clip and leaves the arm at 0, so half of Raise's 4 gives 2.
  EXPECT_NEAR(r.arm->localPosition().y, 2.0f, 1e-4f);

  // Game time: frozen at time scale 0 unless the animator runs unscaled.
  a.SetFloat("Move", 0.0f);
  // Move went back under 0.5 first, or the transition to Walk would take over from Opening.
  a.Play("Opening", 0, 0.0f);
  Time::timeScale = 0.0f;
  Frames(3);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
  a.unscaledTime = true;
  Frames(3);
  EXPECT_NEAR(a.normalizedTime(), 0.3f, 1e-4f);
}

TEST_F(AnimTest, CutScenePlaysOnSwitchOnAndSkipFiresTheRestInOrder) {
  SceneObject* scene = SceneObject::Create("EatScene");
  // Switched off before CutScene is added, since switching on is what starts it; clip and onEnd
  // must be set by then.
  scene->SetActive(false);
  SceneObject* plate = SceneObject::Create("Plate", scene);
  auto* probe = scene->AddComponent<CallProbe>();
  auto clip = std::make_shared<AnimationClip>("Eat");
  // The plate moves 4 m in 2 s, so after three frames (0.3 s) it is at -0.6.
  clip->AddPosition("Plate", {{0.0f, {0, 0, 0}}, {2.0f, {0, 0, -4}}});
  const struct {
    float time;
    const char* what;
  } events[] = {{1.5f, "c"}, {0.25f, "a"}, {1.0f, "b"}};
  for (const auto& e : events) clip->AddEvent(e.time, BoundCall::OnPath("", "CallProbe", "Hit", Value(e.what)));
  auto* cut = scene->AddComponent<CutScene>();
  cut->clip = clip;
  cut->onEnd = BoundCall::Make(scene, "CallProbe", "Ended");

  Frames(2);
  EXPECT_FALSE(cut->isPlaying());
  scene->SetActive(true);
  // Playing starts inside SetActive, before another frame has run.
  EXPECT_TRUE(cut->isPlaying());
  Frames(3);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"a"}));
  EXPECT_NEAR(plate->transform().localPosition().z, -0.6f, 1e-4f);
  Time::timeScale = 0.0f;  // game time: it waits
  Frames(5);
  EXPECT_NEAR(cut->time(), 0.3f, 1e-4f);
  // Skip works while game time stands still. It fires the calls still to come in time order, then
  // onEnd, and leaves the plate in the clip's last pose.
  cut->Skip();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"a", "b", "c", "end"}));
  EXPECT_FALSE(cut->isPlaying());
  EXPECT_FLOAT_EQ(plate->transform().localPosition().z, -4.0f);
  Time::timeScale = 1.0f;
  Frames(3);
  cut->Skip();  // over: nothing more
  EXPECT_EQ(probe->calls.size(), 4u);

  // Switched on again it plays from the start, to its end call.
  probe->calls.clear();
  scene->SetActive(false);
  scene->SetActive(true);
  // The 2 s clip takes 20 frames; one more makes sure its end is passed.
  Frames(21);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"a", "b", "c", "end"}));
  EXPECT_FALSE(cut->isPlaying());
}

TEST_F(AnimTest, ClipFromDataAndBrokenCallsReportedOnce) {
  // Each key is time, x, y, z. The length is given as 3 s and outlasts the last key at 2 s.
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
    "name": "Car1", "length": 3,
    "tracks": [{"path": "Cam", "property": "position", "keys": [[0, 0, 1, 0], [2, 10, 1, 0]]}],
    "events": [{"time": 1, "component": "CallProbe", "op": "Hit", "arg": "half"},
               {"time": 2, "component": "Radio", "op": "Play"}]})"));
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 3.0f);
  // A quarter of the way from 0 to 10; past the last key the value stays at 10.
  EXPECT_EQ(clip->tracks[0].SampleVector(0.5f), glm::vec3(2.5f, 1, 0));
  EXPECT_EQ(clip->tracks[0].SampleVector(9.0f), glm::vec3(10, 1, 0));

  std::string error;
  // A clip that can't be read comes back as null with the reason in `error`, not as an exception.
  EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks": [{"property": "colour", "keys": []}]})"), &error), nullptr);
  EXPECT_NE(error.find("colour"), std::string::npos);
  EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse(R"({"events": [{"time": 1, "op": 5}]})"), &error), nullptr);

  SceneObject* rig = SceneObject::Create("Rig");
  auto* probe = rig->AddComponent<CallProbe>();
  auto* anim = rig->AddComponent<Animator>();
  anim->AddState("Move", clip);  // no child "Cam", no Radio component
  // 2.5 s passes both calls, at 1 and 2 s. The child is missing on each of the 25 frames and still
  // reported once.
  Frames(25);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"half"}));
  EXPECT_EQ(EngineLinesWith("Radio"), 1);
  EXPECT_EQ(EngineLinesWith("\"Cam\""), 1);
}

// Scenarios read parameters by name and call states and skips as operations.
TEST_F(AnimTest, ScenarioReadsParametersAndCallsStates) {
  // The builder is registered under the name that the script's scene line asks for.
  SceneManager::Register("AnimProbe", [](Scene& s) {
    SceneObject* person = s.CreateObject("Bartender");
    person->AddComponent<CallProbe>();
    auto* anim = person->AddComponent<Animator>();
    anim->AddParameter("IsServing", AnimatorParameterType::Bool, 1.0f);
    anim->AddState("Idle");
    anim->AddState("Wave", ArmClip());
    SceneObject* eat = s.CreateObject("EatingCutScene");
    eat->AddComponent<CallProbe>();
    // 30 s long, so the cut scene is still running when the script checks it after one frame and
    // then skips it.
    auto clip = std::make_shared<AnimationClip>("Eat", 30.0f);
    clip->AddEvent(20.0f, BoundCall::OnPath("", "CallProbe", "Hit", Value("bite")));
    eat->AddComponent<CutScene>()->clip = clip;
  });
  ScenarioRunner runner;
  const bool ok = runner.RunText(R"(
scene AnimProbe
expect Animator#Bartender.IsServing == true
call Animator#Bartender.SetBool "IsServing" false
expect Animator#Bartender.IsServing == false
call Animator#Bartender.Play "Wave"
frames 1
expect Animator#Bartender.currentState == "Wave"
expect CutScene#EatingCutScene.isPlaying == true
call CutScene#EatingCutScene.Skip
expect CutScene#EatingCutScene.isPlaying == false
)",
                                 "anim.scn");
  EXPECT_TRUE(ok) << runner.failure();
}

}  // namespace
}  // namespace eng
