/*
 * Builds a small live scene and checks that textual references such as RefTestManager._buyers[1]
 * find the right object, field or operation in it. Text passes through
 * ScenarioParser::ParseReference into a ScenarioRef, and ReferenceResolver then walks that against
 * the engine's objects and the reflection data registered here. Read turns the outcome into one
 * line of text, which lets the tests be tables. The engine and the registered static members are
 * process-wide, so the fixture resets the engine around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scenario/ReferenceResolver.h"
#include "engine/scenario/ScenarioMath.h"
#include "engine/scenario/ScenarioParser.h"

namespace {

using eng::Ref;
using eng::SceneObject;
using eng::Value;

// Not a component: it has static members alone, so it is read by type name with no object
// involved, and adding #Name to it is an error.
struct RefTestConstants {
  static inline int CarPrice = 450;
  static void Reset() { CarPrice = 450; }
};

// The base type that most lookups go through. The _speed values set by the fixture identify the
// instances: 1 for the kept one, then 10, 11 and 12 for Buyer0 to Buyer2.
class RefTestBuyer : public eng::Component {
 public:
  int _speed = 3;
  std::string label = "buyer";
  static inline int count = 7;
};

// A derived type that must also be found when its base is asked for, under its own name:
// RefTestBuyer[2] reads as a RefTestVip.
class RefTestVip : public RefTestBuyer {
 public:
  bool vip = true;
};

// Its readable members are the keys of a map, known at run time, so they are served by a Dynamic
// hook instead of registered fields.
class RefTestAnim : public eng::Component {
 public:
  std::map<std::string, bool> params{{"IsServing", true}};
};

// Placed on a child of the Ok object, so that reading /Ok.text has to look below the named object.
class RefTestLabel : public eng::Component {
 public:
  std::string text;
};

// Holds the kinds of link that chains walk through: a list of components, a single object, a
// single component, and an object that gets destroyed while still referred to.
class RefTestManager : public eng::Component {
 public:
  std::vector<Ref<RefTestBuyer>> _buyers;
  Ref<SceneObject> panel;
  Ref<RefTestAnim> bartenderAnim;
  Ref<SceneObject> gone;
  int total = 0;
  // Changes state that can be read back through the total field, which shows that a found
  // operation really ran on this instance.
  void AddToTotal(int n) { total += n; }
};

}  // namespace

// The registrations stand outside the unnamed namespaces. The strings given here are the names
// scripts use, and the order of the Manager's fields below is the order in which the error message
// lists them.
ENG_REFLECTION(RefTestConstants) { t.Static("CarPrice", &RefTestConstants::CarPrice).StaticOp("Reset", &RefTestConstants::Reset); }
ENG_REFLECTION(RefTestBuyer) {
  t.Field("_speed", &RefTestBuyer::_speed).Field("label", &RefTestBuyer::label).Static("count", &RefTestBuyer::count);
}
// Registers just what the derived type adds and names the base for the rest.
ENG_REFLECTION(RefTestVip) { t.Base<RefTestBuyer>().Field("vip", &RefTestVip::vip); }
ENG_REFLECTION(RefTestAnim) {
  t.Dynamic([](RefTestAnim& a, const std::string& name, Value& out) {
    // Returning false reports that the name is not a member and leaves out untouched. find is used
    // because operator[] would add the missing name to the map.
    auto it = a.params.find(name);
    if (it == a.params.end()) return false;
    out = Value(it->second);
    return true;
  });
}
ENG_REFLECTION(RefTestLabel) { t.Field("text", &RefTestLabel::text); }
ENG_REFLECTION(RefTestManager) {
  t.Field("_buyers", &RefTestManager::_buyers)
      .Field("panel", &RefTestManager::panel)
      .Field("bartenderAnim", &RefTestManager::bartenderAnim)
      .Field("gone", &RefTestManager::gone)
      .Field("total", &RefTestManager::total)
      .Op("AddToTotal", &RefTestManager::AddToTotal);
}
// This program's own types, registered as a folder's list would.
const bool kRegistered = [] {
  // Runs while the program's globals are initialised, before the first test. A type with an
  // ENG_REFLECTION block above also needs its Register_ call in this list.
  Register_RefTestConstants(); Register_RefTestBuyer(); Register_RefTestVip(); Register_RefTestAnim(); Register_RefTestLabel(); Register_RefTestManager();
  return true;
}();

namespace {

// A dealership in miniature: a manager with buyers (one a VIP, one on an
// inactive object), a panel, a bartender's animator, a labelled button, and
// one buyer kept alive across scenes (created before the scene, so it comes
// first in lookups).
class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    // This one lives outside the scene and has no tag. It therefore takes index 0 in type lookups,
    // which makes RefTestBuyer[1] Buyer0, but it does not shift tag lookups, where @Buyer is
    // Buyer0 itself.
    SceneObject* kept = SceneObject::Create("Regular");
    kept->AddComponent<RefTestBuyer>()->_speed = 1;
    SceneObject::DontDestroyOnLoad(kept);

    eng::SceneManager::Register("ResolverTestScene", [](eng::Scene& s) {
      RefTestManager* m = s.CreateObject("Manager")->AddComponent<RefTestManager>();
      for (int i = 0; i < 3; ++i) {
        SceneObject* b = s.CreateObject("Buyer" + std::to_string(i));
        b->SetTag("Buyer");
        // Buyer1 is the VIP. The list's element type is the base, so both kinds fit into it.
        RefTestBuyer* buyer = i == 1 ? b->AddComponent<RefTestVip>() : b->AddComponent<RefTestBuyer>();
        buyer->_speed = 10 + i;
        m->_buyers.push_back(buyer);
      }
      // Deactivated but still in the list and in the scene, so lookups must go on counting it:
      // RefTestBuyer[3] and @Buyer[2] both mean this object.
      m->_buyers[2]->gameObject().SetActive(false);
      SceneObject* panel = s.CreateObject("Panel");
      panel->SetActive(false);
      m->panel = panel;
      m->bartenderAnim = s.CreateObject("Bartender")->AddComponent<RefTestAnim>();
      // Canvas is created first as the argument, then Ok beneath it, which gives the path
      // /Canvas/Ok.
      SceneObject* ok = s.CreateObject("Ok", s.CreateObject("Canvas"));
      s.CreateObject("Label", ok)->AddComponent<RefTestLabel>()->text = "OK";
      ok->transform().SetPosition({1.f, 2.f, 3.f});
      m->gone = s.CreateObject("Gone");
    });
    eng::SceneManager::LoadScene("ResolverTestScene");
    eng::Engine::RunFrame(1.f / 60.f);
    // Destroyed in its own step after the scene has run a frame, with another frame following, so
    // tests begin with the object gone while the manager's gone field still refers to it.
    SceneObject::Destroy(SceneObject::Find("Gone"));
    eng::Engine::RunFrame(1.f / 60.f);
  }
  void TearDown() override { eng::Engine::Reset(); }

  // A text that does not parse is recorded as a failure here, apart from the resolver's own
  // errors, which come back in the result for the caller to judge.
  static eng::ReferenceResolver::Result Resolve(const std::string& text) {
    eng::ScenarioRef ref;
    std::string error;
    EXPECT_TRUE(eng::ScenarioParser::ParseReference(text, ref, error)) << error;
    return eng::ReferenceResolver::Resolve(ref);
  }
  // An error becomes part of the text, so a failed lookup shows its reason in the comparison
  // instead of a bare false.
  static std::string Read(const std::string& text) {
    auto r = Resolve(text);
    return r.ok() ? eng::ScenarioMath::Describe(r.value) : "error: " + r.error;
  }
};

TEST_F(ResolverTest, HeadsAndChains) {
  // The expected texts are in the form Describe gives: strings carry their quotes, objects appear
  // as a path, and components as "Type on /Path".
  const std::pair<const char*, const char*> cases[] = {
      // Types: kept-alive objects first, then the scene in creation order, inactive ones included.
      {"RefTestBuyer", "RefTestBuyer on /Regular"},
      {"RefTestBuyer[1]._speed", "10"},
      {"RefTestBuyer[2]", "RefTestVip on /Buyer1"},  // a derived type counts
      {"RefTestBuyer[3]._speed", "12"},              // on an inactive object
      {"RefTestVip.vip", "true"},
      {"RefTestBuyer#Buyer1.label", "\"buyer\""},
      {"RefTestConstants.CarPrice", "450"},          // a static record
      {"RefTestBuyer.count", "7"},                   // a static of a component type
      {"Time.timeScale", "1"},
      // Tags and names.
      {"@Buyer", "/Buyer0"},
      {"@Buyer[2].visible", "false"},
      {"@Buyer[2].active", "false"},
      {"/Panel.active", "false"},
      {"/Canvas/Ok.position", "(1, 2, 3)"},
      {"/Ok.text", "\"OK\""},                        // a label in its children
      {"/Buyer1.vip", "true"},                       // a field of one of its components
      {"/Buyer1.RefTestBuyer", "RefTestVip on /Buyer1"},
      // Chains through fields, lists and components.
      {"RefTestManager._buyers.count", "3"},
      {"RefTestManager._buyers[1].RefTestBuyer._speed", "11"},
      {"RefTestManager._buyers[2].visible", "false"},
      {"RefTestManager.panel.visible", "false"},
      {"RefTestManager.bartenderAnim.IsServing", "true"},  // an animator's parameter
      {"RefTestManager.gameObject.name", "\"Manager\""},
      {"RefTestManager.enabled", "true"},
      {"RefTestManager.gone", "null"},                     // destroyed: the reference reads null
      {"/Canvas/Ok.position.y", "2"},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), want);
  }
}

// What fails, why, and whether waiting could help (until keeps waiting for those).
TEST_F(ResolverTest, FailuresSayWhyAndWhetherWaitingHelps) {
  struct Case {
    const char* text;
    const char* fragment;
    // True when the mistake lies in the script or the types: an int such as total will not become
    // a list however many frames pass. False when it depends on the scene's present content:
    // _buyers[5] fails while the list holds 3, but the list may grow.
    bool permanent;
  };
  // The counts in the messages follow from the fixture: 4 of RefTestBuyer are the kept one plus
  // three in the scene, while 3 objects are tagged because the kept one has no tag.
  const Case cases[] = {
      {"NoSuchType.x", "unknown type NoSuchType", true},
      {"RefTestManager.nope", "has no field 'nope' (its fields: _buyers, panel, bartenderAnim, gone, total)", true},
      {"RefTestConstants.Nope", "RefTestConstants has no static field 'Nope'", true},
      {"RefTestConstants#X.CarPrice", "is a static record", true},
      {"RefTestManager.total.x", "is a int (0): it has no member 'x'", true},
      {"RefTestManager.total[0]", "not a list", true},
      {"RefTestManager._buyers.size", "it has 'count' and [index]", true},
      {"RefTestBuyer[9]", "only 4 of RefTestBuyer", false},
      {"RefTestBuyer#Nobody", "no object named \"Nobody\"", false},
      {"RefTestVip#Buyer0", "no RefTestVip on an object named \"Buyer0\"", false},
      {"RefTestManager._buyers[5]", "out of range: RefTestManager._buyers holds 3", false},
      {"RefTestManager.gone.name", "RefTestManager.gone is null", false},
      {"/Nobody", "no object named \"Nobody\"", false},
      {"/Canvas/Nope", "/Canvas has no child at \"Nope\"", false},
      {"@Ghost", "no object tagged \"Ghost\"", false},
      {"@Buyer[3]", "only 3 objects are tagged", false},
      {"/Panel.RefTestBuyer", "has no RefTestBuyer component", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = Resolve(c.text);
    // A successful lookup ends the test here, since there would be no error text to compare.
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    EXPECT_EQ(r.permanent, c.permanent) << r.error;
  }
}

TEST_F(ResolverTest, ObjectsDestroyedThisFrameAreGone) {
  SceneObject* b0 = SceneObject::Find("Buyer0");
  ASSERT_NE(b0, nullptr);
  // No frame runs after this call, so lookups must already pass over the object. The later ones
  // move up: Regular keeps index 0 of RefTestBuyer, and index 1 goes from Buyer0 to Buyer1.
  SceneObject::Destroy(b0);
  EXPECT_EQ(Read("@Buyer"), "/Buyer1");
  EXPECT_EQ(Read("RefTestBuyer[1]"), "RefTestVip on /Buyer1");
}

TEST_F(ResolverTest, OperationsOnComponentsObjectsAndStatics) {
  // Splits the call as a script's "call" line does: the target is a reference, and the operation's
  // name is given separately.
  auto find = [](const std::string& target, const std::string& op) {
    eng::ScenarioRef ref;
    std::string error;
    EXPECT_TRUE(eng::ScenarioParser::ParseReference(target, ref, error)) << error;
    return eng::ReferenceResolver::FindOperation(ref, op);
  };
  auto onComponent = find("RefTestManager", "AddToTotal");
  ASSERT_TRUE(onComponent.ok()) << onComponent.error;
  EXPECT_EQ(onComponent.op->arity, 1);
  // The result carries both the operation and the instance to run it on, and they have to be used
  // together. total starts at 0, so one call with 5 must read back as 5.
  onComponent.op->call(onComponent.self, {Value(5)});
  EXPECT_EQ(Read("RefTestManager.total"), "5");

  auto onObject = find("/Manager", "AddToTotal");  // the object's component that has it
  ASSERT_TRUE(onObject.ok()) << onObject.error;
  EXPECT_EQ(onObject.self, onComponent.self);

  // Moves the value off 450 first, otherwise Reset would have nothing to show. Its call also puts
  // back the static that other tests in this process read.
  RefTestConstants::CarPrice = 9;
  auto onStatic = find("RefTestConstants", "Reset");
  ASSERT_TRUE(onStatic.ok()) << onStatic.error;
  onStatic.op->call(onStatic.self, {});
  EXPECT_EQ(RefTestConstants::CarPrice, 450);

  auto missing = find("RefTestManager", "Sell");
  EXPECT_TRUE(missing.permanent);
  EXPECT_NE(missing.error.find("has no operation 'Sell' (its operations: AddToTotal)"), std::string::npos) << missing.error;
  // "Sell" does not exist on any type here, yet the null target is what gets reported, and as
  // something waiting could cure: without an object there is no type to search for the operation.
  auto onNull = find("RefTestManager.gone", "Sell");
  EXPECT_FALSE(onNull.permanent);
  EXPECT_NE(onNull.error.find("is null"), std::string::npos) << onNull.error;
}

}  // namespace
