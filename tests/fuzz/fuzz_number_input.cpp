// Numbers the player types: whatever is typed, pasted or set into a number
// field, its text stays a number the filter allows (one leading minus, one
// point, digits), within the character limit, with the caret inside it; and
// reading that text as a number, as the game's bindings do (Value::AsInt /
// AsFloat), is defined for every text the field can hold.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/dealership/TypedNumber.h"

namespace {

using eng::ContentType;
using eng::InputField;
using eng::TextLayout;

InputField* g_field = nullptr;

// Text as the platform delivers it: whole UTF-8 characters (invalid bytes
// become U+FFFD). The field keeps raw invalid bytes as they came, which can
// merge split characters: a known fault, see docs/RELIABILITY.md.
std::string AsTyped(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) TextLayout::AppendUtf8(out, TextLayout::NextCodePoint(bytes, i));
  return out;
}

void CheckField(const InputField& f) {
  const std::string& t = f.text;
  const std::size_t count = TextLayout::CodePointCount(t);
  FUZZ_CHECK(f.characterLimit <= 0 || count <= static_cast<std::size_t>(f.characterLimit), "over the limit: " + t);
  FUZZ_CHECK(f.caretPosition() <= count, "caret past the end of: " + t);
  if (f.contentType == ContentType::Standard) {
    for (std::size_t i = 0; i < t.size();) {
      const char32_t c = TextLayout::NextCodePoint(t, i);
      FUZZ_CHECK(c >= 0x20 && c != 0x7F, "a control character in: " + t);
    }
    return;
  }
  int points = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '-') FUZZ_CHECK(i == 0, "a minus inside: " + t);
    else if (c == '.') FUZZ_CHECK(f.contentType == ContentType::DecimalNumber && ++points == 1, "a point in: " + t);
    else FUZZ_CHECK(c >= '0' && c <= '9', "not a number: " + t);
  }
  // The game reads the number back through its bindings.
  const eng::Value v(t);
  const double d = v.AsNumber();
  FUZZ_CHECK(!std::isnan(d), "NaN from: " + t);
  (void)v.AsInt();
  (void)v.AsFloat();
  (void)v.AsBool();
  // And the price and offer fields read it as the dealership does: any text
  // the field holds is either refused or a finite number.
  float read = 0.f;
  if (game::TypedNumber::Read(t, read)) FUZZ_CHECK(std::isfinite(read), "not finite from: " + t);
  float raw = 0.f;
  if (game::TypedNumber::Read(std::string(t.begin(), t.end()) + "e9", raw)) FUZZ_CHECK(false, "an exponent was taken: " + t);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  eng::Engine::Reset();
  eng::SceneObject* o = eng::SceneObject::Create("Price");
  g_field = o->AddComponent<InputField>();
  eng::SceneObject* label = eng::SceneObject::Create("Text", o);
  g_field->textComponent = label->AddComponent<eng::Text>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(data, size);
  InputField& f = *g_field;
  f.DeactivateInputField();
  f.contentType = ContentType::Standard;
  f.characterLimit = 0;
  f.SetText("");
  const std::uint8_t setup = in.Byte();
  f.contentType = static_cast<ContentType>(setup % 3);
  f.characterLimit = (setup >> 2) & 15;  // 0: no limit

  // A few edits: set, type, delete, move the caret, focus, end the edit.
  for (int step = 0; step < 32 && in.left() > 0; ++step) {
    const std::uint8_t op = in.Byte();
    switch (op % 6) {
      case 0: f.SetText(AsTyped(in.Text(op >> 3))); break;
      case 1:
        f.ActivateInputField();
        f.TypeText(AsTyped(in.Text(op >> 3)));
        break;
      case 2: f.Backspace(); break;
      case 3: f.MoveCaret(static_cast<std::int8_t>(in.Byte()) / 8); break;
      case 4: f.ActivateInputField(); break;
      case 5: f.DeactivateInputField(); break;
    }
    CheckField(f);
  }

  fuzz::ForgetLog();
  return 0;
}
