/*
 * Drives buttons and an input field through the UI system and checks what their events call. A
 * binding names an object, a component and an operation, which is looked up through reflection,
 * while a listener is a plain callable added by code. Counter is the target: its operations record
 * what reached them, so a test clicks, types or sends keys and then reads its fields. The last
 * test covers keyboard and joystick focus instead, using click counts per button.
 */
#include "UiTestSupport.h"

#include "engine/core/Reflection.h"
#include "engine/ui/InputField.h"

using namespace uitest;
using eng::Button;
using eng::Value;

namespace {

// An operation target for scene bindings.
class Counter : public eng::Component {
 public:
  int total = 0;
  std::string last;
  void Add(int n) { total += n; }
  void Named(std::string s) { last = std::move(s); }
};

}  // namespace

namespace {
// The strings here are the names the bindings below use, so renaming one breaks its binding at run
// time, not at compile time.
ENG_REFLECTION(Counter) { t.Field("total", &Counter::total).Op("Add", &Counter::Add).Op("Named", &Counter::Named); }
// This program's own types, registered as a folder's list would.
const bool kRegistered = [] {
  // Runs while kRegistered is initialised, before a test can look Counter up by name.
  Register_Counter();
  return true;
}();
}  // namespace

TEST_F(UiTest, SceneBindingsCallOperationsByName) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Button* b = MakeButton("Sell", canvas, {0, 0}, {200, 100});
  SceneObject* shop = SceneObject::Create("Shop");
  Counter* counter = shop->AddComponent<Counter>();
  SceneObject* panel = MakeRect("Confirm", canvas, {600, 300}, {10, 10});
  b->onClick.AddBinding(shop, "Counter", "Add", Value(5));
  b->onClick.AddBinding(panel, "", "SetActive", Value(false));
  // Names an operation Counter does not have. The listener and the other bindings must still run
  // on the same click.
  b->onClick.AddBinding(shop, "Counter", "NoSuchOp");
  int listener = 0;
  b->onClick.AddListener([&] { ++listener; });
  ASSERT_TRUE(ui.TryClick(*b).ok);
  ASSERT_TRUE(ui.TryClick(*b).ok);
  EXPECT_EQ(counter->total, 10);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(listener, 2);
  // A broken binding is reported once, however often it runs.
  int reports = 0;
  for (const auto& line : eng::Debug::EngineLines()) reports += line.find("NoSuchOp") != std::string::npos;
  EXPECT_EQ(reports, 1);
  // Removing the listeners leaves the scene's bindings.
  b->onClick.RemoveAllListeners();
  // The third click adds another 5 through the binding, for 15, while the listener count stays at
  // 2.
  ASSERT_TRUE(ui.TryClick(*b).ok);
  EXPECT_EQ(counter->total, 15);
  EXPECT_EQ(listener, 2);
}

TEST_F(UiTest, ClonedCardsButtonCallsItsOwnCopy) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* card = MakeRect("Card", canvas, {-300, 0}, {400, 200});
  Counter* mine = card->AddComponent<Counter>();
  Button* b = MakeButton("Pick", card, {0, 0}, {100, 50});
  // The target lies inside the card being cloned, so the clone's binding has to point at the
  // clone. If it kept the old target, the click below would raise the original's total instead.
  b->onClick.AddBinding(card, "Counter", "Add", Value(1));
  int runtime = 0;
  b->onClick.AddListener([&] { ++runtime; });

  SceneObject* copy = SceneObject::Instantiate(*card, canvas);
  // Moves the copy 600 away from the original; at 400 wide they no longer overlap, so the click
  // meets only the copy's button.
  eng::RectTransform::Of(*copy)->anchoredPosition = {300, 0};
  Button* cb = copy->GetComponentInChildren<Button>();
  ASSERT_NE(cb, nullptr);
  ASSERT_TRUE(ui.TryClick(*cb).ok);
  EXPECT_EQ(copy->GetComponent<Counter>()->total, 1);
  EXPECT_EQ(mine->total, 0);
  EXPECT_EQ(runtime, 0);  // code's listeners belong to the original only
}

TEST_F(UiTest, EndEditBindingGetsTheTypedText) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Name", canvas, {0, 0}, {300, 80});
  o->AddComponent<eng::Image>();
  auto* f = o->AddComponent<eng::InputField>();
  Counter* c = SceneObject::Create("Player")->AddComponent<Counter>();
  // No argument is bound here, so Named receives the text that the event itself carries.
  f->onEndEdit.AddBinding(&c->gameObject(), "Counter", "Named");
  ASSERT_TRUE(ui.TypeInto(*f, "Sam"));
  EXPECT_EQ(c->last, "Sam");
}

TEST_F(UiTest, ArrowsMoveFocusAndReturnPresses) {
  SceneObject* canvas = MakeCanvas("Canvas");
  int top = 0, middle = 0, bottom = 0, side = 0;
  Button* t = MakeButton("Top", canvas, {0, 200}, {300, 100}, &top);
  Button* m = MakeButton("Middle", canvas, {0, 0}, {300, 100}, &middle);
  Button* b = MakeButton("Bottom", canvas, {0, -200}, {300, 100}, &bottom);
  Button* s = MakeButton("Side", canvas, {500, -20}, {300, 100}, &side);
  // One full key stroke: a frame with the key down, then a frame with it up. Without the release,
  // a second stroke of the same key would not be a new press.
  auto key = [](eng::KeyCode k) {
    eng::Input::BeginFrame();
    eng::Input::SetKey(k, true);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::SetKey(k, false);
    Frame();
  };
  key(eng::KeyCode::DownArrow);
  EXPECT_EQ(ui.focused(), t);  // the first key picks the top-left control
  key(eng::KeyCode::DownArrow);
  EXPECT_EQ(ui.focused(), m);
  EXPECT_EQ(m->state(), eng::SelectionState::Selected);
  key(eng::KeyCode::RightArrow);
  EXPECT_EQ(ui.focused(), s);
  key(eng::KeyCode::LeftArrow);
  EXPECT_EQ(ui.focused(), m);
  m->interactable = false;  // skipped now
  key(eng::KeyCode::UpArrow);
  EXPECT_EQ(ui.focused(), t);
  // With Middle disabled, Side is only 220 lower than Top but 500 across, while Bottom is 400
  // lower and directly in line.
  key(eng::KeyCode::JoystickDown);
  EXPECT_EQ(ui.focused(), b);  // straight below beats nearer but off to the side
  key(eng::KeyCode::Return);
  key(eng::KeyCode::JoystickA);
  // One press from Return and one from the joystick button; the zero sum below shows that moving
  // focus clicks nothing.
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(top + middle + side, 0);
}
