// The keys that press a button without a tap: the back key's order (topmost
// open panel, then the scene's pause or quit), the in-world prompt, and the
// focus moves that a walking player's arrows must not trigger.
#include "UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/Text.h"

using namespace uitest;
using eng::KeyCode;
using eng::KeyRole;

namespace {

// A key as the platform feeds it: down one frame, up the next. `alsoDown`
// goes down with it (the gamepad's A arrives as Return too).
void Press(KeyCode k, KeyCode alsoDown = KeyCode::None) {
  eng::Input::BeginFrame();
  eng::Input::SetKey(k, true);
  eng::Input::SetKey(alsoDown, true);
  Frame();
  eng::Input::BeginFrame();
  eng::Input::SetKey(k, false);
  eng::Input::SetKey(alsoDown, false);
  Frame();
}

// A scene with a pause button, two panels that may be open (a full-screen
// veil each, the second drawn over the first) and a prompt button.
class KeyTargetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas("Canvas");
    pause = MakeButton("Pause", canvas, {-800, 450}, {120, 110}, &paused);
    eng::KeyTarget::Mark(pause, KeyRole::WhenNothingOpen);
    talk = MakeButton("Talk", canvas, {0, -300}, {300, 110}, &talked);
    eng::KeyTarget::Mark(talk, KeyRole::Prompt);
    other = MakeButton("Other", canvas, {600, -300}, {300, 110}, &otherPresses);
    for (int i = 0; i < 2; ++i) {
      eng::Image* veil = MakePanel(i == 0 ? "Lower" : "Upper", canvas, {0, 0}, {1920, 1080});
      panel[i] = &veil->gameObject();
      close[i] = MakeButton("Close", panel[i], {0, 200.f - 300.f * static_cast<float>(i)}, {300, 110}, &closes[i]);
      eng::KeyTarget::Mark(close[i], KeyRole::Close);
      eng::Ref<SceneObject> self = panel[i];
      close[i]->onClick.AddListener([self] { if (self) self->SetActive(false); });
      panel[i]->SetActive(false);
    }
    MakeButton("Choice", panel[0], {0, -100}, {300, 110});
    Frame();
  }
  void TearDown() override {
    eng::Time::timeScale = 1.f;
    UiTest::TearDown();
  }

  eng::Button *pause = nullptr, *talk = nullptr, *other = nullptr;
  SceneObject* panel[2] = {};
  eng::Button* close[2] = {};
  int paused = 0, talked = 0, otherPresses = 0;
  int closes[2] = {};
};

TEST_F(KeyTargetTest, BackClosesTheTopmostPanelFirstThenPauses) {
  panel[0]->SetActive(true);
  panel[1]->SetActive(true);
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel[1]->activeSelf());
  EXPECT_TRUE(panel[0]->activeSelf());
  Press(KeyCode::JoystickB);
  EXPECT_FALSE(panel[0]->activeSelf());
  EXPECT_EQ(paused, 0);
  Press(KeyCode::JoystickStart);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(closes[0] + closes[1], 2);
}

TEST_F(KeyTargetTest, BackPressesNothingBeneathAPanelItCannotClose) {
  // A panel whose close button cannot act now keeps the back key: nothing
  // under it closes and nothing pauses.
  panel[0]->SetActive(true);
  panel[1]->SetActive(true);
  close[1]->interactable = false;
  Press(KeyCode::Escape);
  EXPECT_TRUE(panel[1]->activeSelf());
  EXPECT_TRUE(panel[0]->activeSelf());
  EXPECT_EQ(paused, 0);
  EXPECT_FALSE(ui.lastFailure().empty());

  // Time stopped by something that takes no back key: no pause over it.
  panel[0]->SetActive(false);
  panel[1]->SetActive(false);
  eng::Time::timeScale = 0.f;
  Press(KeyCode::Escape);
  EXPECT_EQ(paused, 0);
}

TEST_F(KeyTargetTest, TheFirstMoveIntoAnOpenPanelLandsOnItsCloseButton) {
  panel[0]->SetActive(true);
  Frame();
  ui.SetFocus(talk);  // covered now
  Press(KeyCode::JoystickDown);
  EXPECT_EQ(ui.focused(), close[0]);
  panel[0]->SetActive(false);
  Frame();
  ui.SetFocus(nullptr);
  Press(KeyCode::JoystickDown);  // nothing open: the top-left control
  EXPECT_EQ(ui.focused(), pause);
}

TEST_F(KeyTargetTest, BackWhileTypingOnlyEndsTheEdit) {
  SceneObject* o = MakeRect("Field", panel[0], {0, -200}, {400, 110});
  o->AddComponent<eng::Image>();
  auto* field = o->AddComponent<eng::InputField>();
  field->textComponent = MakeRect("Text", o, {0, 0}, {380, 100})->AddComponent<eng::Text>();
  panel[0]->SetActive(true);
  Frame();
  field->ActivateInputField();
  Press(KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(panel[0]->activeSelf());
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel[0]->activeSelf());
}

TEST_F(KeyTargetTest, PromptKeysPressTalkBeforeTheFocusButNotUnderAPanel) {
  ui.SetFocus(other);
  const KeyCode keys[] = {KeyCode::Return, KeyCode::E, KeyCode::JoystickA};
  for (KeyCode k : keys) Press(k);
  EXPECT_EQ(talked, 3);
  EXPECT_EQ(otherPresses, 0);

  talk->gameObject().SetActive(false);  // walked away: Return presses the focus again, E nothing
  Frame();
  ui.SetFocus(other);
  Press(KeyCode::E);
  Press(KeyCode::Return);
  EXPECT_EQ(otherPresses, 1);

  talk->gameObject().SetActive(true);
  panel[0]->SetActive(true);
  Frame();
  ui.SetFocus(close[0]);
  Press(KeyCode::Return);
  EXPECT_EQ(talked, 3);
  EXPECT_FALSE(panel[0]->activeSelf());
}

TEST_F(KeyTargetTest, WalkingArrowsLeaveTheFocusAloneUnlessAPanelIsOpen) {
  struct Case {
    const char* what;
    KeyCode key;
    bool walking, panelOpen, moves;
  };
  const Case cases[] = {
      {"arrows in a menu", KeyCode::RightArrow, false, false, true},
      {"arrows while walking", KeyCode::RightArrow, true, false, false},
      {"arrows while walking, a panel open", KeyCode::DownArrow, true, true, true},
      {"d-pad while walking", KeyCode::JoystickRight, true, false, true},
      {"Tab while walking", KeyCode::Tab, true, false, true},
  };
  for (const Case& c : cases) {
    panel[0]->SetActive(c.panelOpen);
    Frame();
    eng::Button* from = c.panelOpen ? close[0] : talk;
    ui.SetFocus(from);
    eng::Input::BeginFrame();
    if (c.walking) eng::Input::ClaimMovementKeys();  // a mover read the keys last frame
    Frame();
    if (c.walking) eng::Input::ClaimMovementKeys();
    Press(c.key);
    EXPECT_EQ(ui.focused() != from, c.moves) << c.what;
    EXPECT_EQ(ui.focusRingItem() != nullptr, ui.focused() != nullptr) << c.what;
  }
}

TEST_F(KeyTargetTest, GamepadTypesANumberOnThePadAndEndsOnItsField) {
  SceneObject* o = MakeRect("Price", panel[0], {0, -200}, {400, 110});
  o->AddComponent<eng::Image>();
  auto* field = o->AddComponent<eng::InputField>();
  field->contentType = eng::ContentType::IntegerNumber;
  field->textComponent = MakeRect("Text", o, {0, 0}, {380, 100})->AddComponent<eng::Text>();
  panel[0]->SetActive(true);
  Frame();
  ui.SetFocus(field);
  Press(KeyCode::JoystickA, KeyCode::Return);
  ASSERT_TRUE(field->isFocused());
  ASSERT_TRUE(ui.keypadOpen());
  Press(KeyCode::JoystickA, KeyCode::Return);  // focuses the pad's "1"
  Press(KeyCode::JoystickA, KeyCode::Return);  // types it
  Press(KeyCode::JoystickRight);
  Press(KeyCode::JoystickA, KeyCode::Return);
  EXPECT_EQ(field->text, "12");
  EXPECT_TRUE(field->isFocused());
  Press(KeyCode::JoystickB, KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(ui.keypadOpen());
  EXPECT_EQ(ui.focused(), field);
  EXPECT_TRUE(panel[0]->activeSelf());
}

}  // namespace
