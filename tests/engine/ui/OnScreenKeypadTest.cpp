#include "UiTestSupport.h"

#include <cmath>

#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/Text.h"

using namespace uitest;
using eng::ContentType;
using eng::InputField;
using eng::OnScreenKeypad;

namespace {

// The window position of the centre of a UI object as last drawn.
glm::vec2 ScreenCenter(const SceneObject& o) {
  const eng::Canvas* c = eng::Canvas::RootOf(o);
  return c->CanvasToScreen(eng::RectTransform::Of(o)->WorldCenter());
}

// A finger tap, as the platform feeds it: down one frame, up the next.
void Tap(glm::vec2 px) {
  eng::Input::BeginFrame();
  eng::Input::SetTouches({eng::Touch{0, px, {}, eng::TouchPhase::Began}});
  Frame();
  eng::Input::BeginFrame();
  eng::Input::SetTouches({eng::Touch{0, px, {}, eng::TouchPhase::Ended}});
  Frame();
  eng::Input::BeginFrame();
  Frame();
}

class PadTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* o = MakeRect("Price", canvas, {0, 300}, {400, 110});
    o->AddComponent<eng::Image>();
    field = o->AddComponent<InputField>();
    field->textComponent = MakeRect("Text", o, {0, 0}, {380, 100})->AddComponent<eng::Text>();
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    elsewhere = MakeButton("Elsewhere", canvas, {-600, 300}, {200, 110}, &clicks);
    // A game panel on a high canvas along the bottom, where the pad comes up: the pad must be above it.
    SceneObject* hud = MakeCanvas("Hud", 500);
    MakePanel("Toolbar", hud, {0, -440}, {1920, 200});
    Frame();
  }
  void TearDown() override {
    eng::Canvas::SetScreenDpi(0.f);
    UiTest::TearDown();
  }

  OnScreenKeypad* Pad() { return ui.keypad(); }
  void TapKey(const std::string& label) {
    ASSERT_TRUE(Pad()) << "no pad open for key " << label;
    eng::Button* b = Pad()->KeyButton(label);
    ASSERT_TRUE(b) << label;
    const eng::ClickResult r = ui.Reach(*b);
    ASSERT_TRUE(r) << label << ": " << r.why;
    Tap(ScreenCenter(b->gameObject()));
  }
  // One tap per character: '\b' is Del, '\n' is OK.
  void TapKeys(const std::string& keys) {
    for (char c : keys) {
      TapKey(c == '\b' ? "Del" : c == '\n' ? "OK" : std::string(1, c));
      if (HasFatalFailure()) return;
    }
  }
  // Lets the pad finish sliding up.
  void Settle() {
    for (int i = 0; i < 15; ++i) Frame();
  }

  InputField* field = nullptr;
  eng::Button* elsewhere = nullptr;
  int clicks = 0;
  std::vector<std::string> ends;
};

}  // namespace

TEST_F(PadTest, KeysTypeThroughTheFieldsFiltersAndOkEndsTheEditOnce) {
  struct Case {
    ContentType type;
    int limit;
    const char* before;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {ContentType::DecimalNumber, 0, "", "12.5", "12.5"},
      {ContentType::DecimalNumber, 0, "", "1..2", "1.2"},
      {ContentType::DecimalNumber, 4, "", "9.999", "9.99"},
      {ContentType::IntegerNumber, 3, "", "12345", "123"},
      {ContentType::IntegerNumber, 0, "", "12\b3", "13"},
      {ContentType::IntegerNumber, 0, "", "\b\b7", "7"},  // backspace on an empty field
      {ContentType::IntegerNumber, 0, "4500", "5", "5"},  // the focus selected it all: the first key replaces it
      {ContentType::IntegerNumber, 0, "4500", "\b9", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->SetText(c.before);
    ends.clear();
    Tap(ScreenCenter(field->gameObject()));
    ASSERT_TRUE(field->isFocused());
    ASSERT_TRUE(Pad());
    Settle();
    ASSERT_NO_FATAL_FAILURE(TapKeys(c.keys));
    EXPECT_EQ(field->text, c.result);
    EXPECT_TRUE(ends.empty()) << "a key ended the edit";
    ASSERT_NO_FATAL_FAILURE(TapKey("OK"));
    EXPECT_EQ(ends, std::vector<std::string>{c.result});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Pad());
  }
}

TEST_F(PadTest, DotOnlyOnDecimalFields) {
  field->contentType = ContentType::IntegerNumber;
  Tap(ScreenCenter(field->gameObject()));
  ASSERT_TRUE(Pad());
  EXPECT_FALSE(ui.Reach(*Pad()->KeyButton(".")));
  ASSERT_NO_FATAL_FAILURE(TapKeys("12"));
  Pad()->Press('.');  // even if it were there, the field refuses it
  EXPECT_EQ(field->text, "12");

  // Another field, decimal this time: the pad follows it and shows the dot.
  SceneObject* o = MakeRect("Rate", &field->gameObject().transform().parent()->gameObject(), {500, 300}, {300, 110});
  o->AddComponent<eng::Image>();
  InputField* rate = o->AddComponent<InputField>();
  rate->contentType = ContentType::DecimalNumber;
  Frame();
  Tap(ScreenCenter(*o));
  EXPECT_EQ(ends, std::vector<std::string>{"12"});
  ASSERT_TRUE(rate->isFocused());
  ASSERT_TRUE(Pad());
  EXPECT_EQ(Pad()->target(), rate);
  Settle();
  ASSERT_NO_FATAL_FAILURE(TapKeys("0.5"));
  EXPECT_EQ(rate->text, "0.5");
}

TEST_F(PadTest, OpensOnlyForNumberFieldsFocusedByTouchOrOnKeyboardlessDevices) {
  field->contentType = ContentType::IntegerNumber;
  MouseClick(ScreenCenter(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(Pad()) << "a mouse click means a keyboard is at hand";
  field->DeactivateInputField();

  field->contentType = ContentType::Standard;
  Tap(ScreenCenter(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(Pad()) << "standard fields use the platform's text input";
  field->DeactivateInputField();

  field->contentType = ContentType::DecimalNumber;
  ui.touchTextEntry = true;
  MouseClick(ScreenCenter(field->gameObject()));
  EXPECT_TRUE(Pad());
}

TEST_F(PadTest, TappingOutsideThePadAndTheFieldClosesIt) {
  field->contentType = ContentType::IntegerNumber;
  Tap(ScreenCenter(field->gameObject()));
  Settle();
  ASSERT_NO_FATAL_FAILURE(TapKeys("42"));
  // The pad's own background between the keys keeps the edit going, as does the field.
  const eng::Button* one = Pad()->KeyButton("1");
  Tap(ScreenCenter(one->gameObject()) + glm::vec2(0.f, -75.f));  // the gap below the top row
  Tap(ScreenCenter(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  ASSERT_TRUE(Pad());
  EXPECT_TRUE(ends.empty());

  Tap(ScreenCenter(elsewhere->gameObject()));
  EXPECT_EQ(ends, std::vector<std::string>{"42"});
  EXPECT_FALSE(Pad());
  EXPECT_EQ(clicks, 1);

  // A field switched off mid-edit takes the pad with it.
  Tap(ScreenCenter(field->gameObject()));
  ASSERT_TRUE(Pad());
  field->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(Pad());
}

// Touch size on phones: the game's buttons are 110 canvas units tall; a finger needs 9 mm.
TEST(CanvasTouchSize, ButtonsAreAtLeastNineMillimetresOnPhones) {
  struct Phone {
    const char* name;
    int w, h;
    float inches;  // diagonal
  };
  const Phone phones[] = {
      {"6.1in 2400x1080 landscape", 2400, 1080, 6.1f}, {"6.1in 2400x1080 portrait", 1080, 2400, 6.1f},
      {"6.7in 3200x1440", 3200, 1440, 6.7f},           {"5.0in 1280x720", 1280, 720, 5.0f},
      {"4.7in 1334x750", 1334, 750, 4.7f},             {"10.1in tablet 1920x1200", 1920, 1200, 10.1f},
  };
  eng::Canvas canvas;  // the default scale rule, as the game's canvases use it
  for (const Phone& p : phones) {
    SCOPED_TRACE(p.name);
    const float dpi = std::hypot(static_cast<float>(p.w), static_cast<float>(p.h)) / p.inches;
    const float mm = canvas.PhysicalHeightMm(110.f, {p.w, p.h}, dpi);
    EXPECT_GE(mm, 9.f - 1e-3f);
    // The floor only raises the scale: where fitting already gives big enough controls it stays.
    EXPECT_GE(canvas.ScaleFor(p.w, p.h, dpi), canvas.ScaleFor(p.w, p.h, 0.f));
    if (mm > 9.01f) {
      EXPECT_FLOAT_EQ(canvas.ScaleFor(p.w, p.h, dpi), canvas.ScaleFor(p.w, p.h, 0.f));
    }
  }
  // A desktop monitor is untouched.
  EXPECT_FLOAT_EQ(canvas.ScaleFor(1920, 1080, 96.f), 1.f);
  EXPECT_EQ(canvas.PhysicalHeightMm(110.f, {1920, 1080}, 0.f), 0.f);  // unknown dpi: no answer
}

// On a portrait phone the canvas is narrow: the keys wrap into more rows, all on screen, finger-sized.
TEST_F(PadTest, PadFitsAPortraitPhoneWithFingerSizedKeys) {
  const float dpi = std::hypot(1080.f, 2400.f) / 6.1f;
  eng::Canvas::SetScreenDpi(dpi);
  ui.SetScreenSize({1080, 2400});
  field->contentType = ContentType::DecimalNumber;
  Frame();
  Tap(ScreenCenter(field->gameObject()));
  ASSERT_TRUE(Pad());
  Settle();
  const eng::Canvas* padCanvas = Pad()->gameObject().GetComponent<eng::Canvas>();
  for (const char* label : {"1", "7", "0", ".", "Del", "OK"}) {
    SCOPED_TRACE(label);
    const eng::Button* b = Pad()->KeyButton(label);
    EXPECT_TRUE(ui.Reach(*b)) << ui.Reach(*b).why;
    const float units = eng::RectTransform::Of(b->gameObject())->GetDrawnRect().size().y;
    EXPECT_GE(padCanvas->PhysicalHeightMm(units, {1080, 2400}, dpi), 9.f);
  }
  ASSERT_NO_FATAL_FAILURE(TapKeys("3.5"));
  EXPECT_EQ(field->text, "3.5");
}
