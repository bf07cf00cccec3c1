#include "UiTestSupport.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace uitest;
using eng::ContentType;
using eng::InputField;

namespace {

class FieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    SceneObject* o = MakeRect("Price", canvas, {0, 0}, {400, 80});
    o->AddComponent<eng::Image>();
    field = o->AddComponent<InputField>();
    SceneObject* label = MakeRect("Text", o, {0, 0}, {380, 70});
    field->textComponent = label->AddComponent<eng::Text>();
    SceneObject* hint = MakeRect("Placeholder", o, {0, 0}, {380, 70});
    field->placeholder = hint->AddComponent<eng::Text>();
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  // Typed as the platform feeds it: one frame of text, then Return the next.
  void TypeAndReturn(const std::string& typed) {
    eng::Input::BeginFrame();
    eng::Input::AddText(typed);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::SetKey(eng::KeyCode::Return, true);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::SetKey(eng::KeyCode::Return, false);
    Frame();
  }

  SceneObject* canvas = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(FieldTest, TypingPassesTheContentTypeAndLimit) {
  struct Case {
    ContentType type;
    int limit;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {ContentType::Standard, 0, "Joe's car <b>", "Joe's car <b>"},
      {ContentType::Standard, 4, "Mercedes", "Merc"},
      {ContentType::Standard, 3, "\xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9"},  // characters, not bytes
      {ContentType::IntegerNumber, 0, "12a3", "123"},
      {ContentType::IntegerNumber, 0, "-5-0", "-50"},
      {ContentType::IntegerNumber, 0, "4-2", "42"},
      {ContentType::IntegerNumber, 0, "1.5", "15"},
      {ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
      {ContentType::DecimalNumber, 0, "-.5x", "-.5"},
      {ContentType::DecimalNumber, 5, "1234.56", "1234."},
      {ContentType::IntegerNumber, 0, "12\b3", "13"},  // a typed backspace deletes
  };
  for (const Case& c : cases) {
    field->SetText("");
    field->contentType = c.type;
    field->characterLimit = c.limit;
    ends.clear();
    ASSERT_TRUE(ui.TypeInto(*field, c.typed)) << ui.lastFailure();
    EXPECT_EQ(field->text, c.result) << c.typed;
    EXPECT_EQ(ends, std::vector<std::string>{c.result}) << c.typed;
    EXPECT_FALSE(field->isFocused());
  }
}

TEST_F(FieldTest, TypeIntoReplacesTheOldTextAndEndsTheEdit) {
  field->contentType = ContentType::IntegerNumber;
  field->SetText("9000");
  changes.clear();
  ASSERT_TRUE(ui.TypeInto(*field, "75"));
  EXPECT_EQ(field->text, "75");
  EXPECT_EQ(changes, (std::vector<std::string>{"", "7", "75"}));
  EXPECT_EQ(ends, std::vector<std::string>{"75"});
  // The label shows it as typed, never as rich text.
  ASSERT_TRUE(ui.TypeInto(*field, "<b>"));
  field->contentType = ContentType::Standard;
  ASSERT_TRUE(ui.TypeInto(*field, "<b>x"));
  EXPECT_EQ(field->textComponent->text, "<b>x");
  EXPECT_FALSE(field->textComponent->richText);
}

TEST_F(FieldTest, PlayerTapsTypesAndPressesReturn) {
  MouseClick(Px({960, 540}));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(field->placeholder->enabled());
  TypeAndReturn("Ann");
  EXPECT_EQ(field->text, "Ann");
  EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->placeholder->enabled());  // hidden once there is text

  // Tapping in again selects it all: Backspace clears, a tap elsewhere ends the edit.
  MouseClick(Px({960, 540}));
  eng::Input::BeginFrame();
  eng::Input::SetKey(eng::KeyCode::Backspace, true);
  Frame();
  EXPECT_EQ(field->text, "");
  MouseClick(Px({100, 100}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann", ""}));
}

TEST_F(FieldTest, UnreachableOrNotInteractableFieldsTakeNoText) {
  field->interactable = false;
  EXPECT_FALSE(ui.TypeInto(*field, "1"));
  EXPECT_EQ(ui.lastFailure(), "not interactable");
  field->interactable = true;
  MakePanel("Dialog", canvas, {0, 0}, {800, 800});
  EXPECT_FALSE(ui.TypeInto(*field, "1"));
  EXPECT_EQ(ui.lastFailure(), "covered by \"Dialog\"");
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(ends.empty());
}

TEST_F(FieldTest, SwitchingTheFieldOffEndsItsEdit) {
  MouseClick(Px({960, 540}));
  eng::Input::BeginFrame();
  eng::Input::AddText("42");
  Frame();
  field->gameObject().SetActive(false);
  EXPECT_EQ(ends, std::vector<std::string>{"42"});
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(FieldTest, CharacterTypedInTwoPiecesAndBrokenBytes) {
  field->contentType = ContentType::Standard;
  field->ActivateInputField();
  field->TypeText("caf\xc3");  // "é" split across two text events
  EXPECT_EQ(field->text, "caf");
  field->TypeText("\xa9!");
  EXPECT_EQ(field->text, "caf\xc3\xa9!");
  // Bytes that are no character land as U+FFFD, so the text stays valid UTF-8.
  field->TypeText("\xff");
  EXPECT_EQ(field->text, "caf\xc3\xa9!\xef\xbf\xbd");
  // A piece left waiting when the edit ends is dropped, not carried into the next edit.
  field->TypeText("\xe2\x82");
  field->DeactivateInputField();
  field->ActivateInputField();
  field->TypeText("x");
  EXPECT_EQ(field->text, "x");  // the whole text was selected on focus, so typing replaced it
}
