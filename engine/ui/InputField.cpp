/*
 * Holds the editing state of a one-line text box: focus, caret and whether everything is selected.
 * TypeText decodes typed text, asks Accepts about each character and inserts at the caret; SetText
 * sends a whole value through the same filter. Edits end in Changed, which refreshes the display
 * before listeners hear of the new text. One file-wide reference names the focused field, so
 * activating one field first ends the edit of another. The caret counts code points, not bytes,
 * and must become a byte offset before the string is cut or extended.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLayout.h"

namespace eng {

ENG_REFLECTION(InputField) {
  t.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Property("isFocused", [](InputField& f) { return Value(f.isFocused()); })
      .Op("SetText", &InputField::SetText)
      .Op("ActivateInputField", &InputField::ActivateInputField)
      .Op("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
Ref<InputField> g_focused;

// Byte offset of the code point at index `cp`.
std::size_t ByteOffset(const std::string& s, std::size_t cp) {
  // With "aé" and cp 2 this gives 3, as é takes two bytes. A cp past the end stops at s.size().
  std::size_t i = 0;
  for (std::size_t n = 0; n < cp && i < s.size(); ++n) TextLayout::NextCodePoint(s, i);
  return i;
}
}  // namespace

// Focus, selection, caret and a half-typed character are left at their defaults, so a copy of a
// field being edited starts unfocused.
InputField::InputField(const InputField& o)
    : Selectable(o),
      text(o.text),
      contentType(o.contentType),
      characterLimit(o.characterLimit),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit) {}

InputField* InputField::Focused() {
  InputField* f = g_focused.get();
  return (f && f->focused_) ? f : nullptr;
}

bool InputField::Accepts(char32_t c) const {
  // With everything selected the next key replaces the text, so it is judged against an empty
  // field: a full field still takes that key.
  const std::string& cur = selectAll_ ? std::string() : text;
  const std::size_t at = selectAll_ ? 0 : caret_;
  if (characterLimit > 0 && TextLayout::CodePointCount(cur) >= static_cast<std::size_t>(characterLimit)) return false;
  const bool digit = c >= '0' && c <= '9';
  switch (contentType) {
    case ContentType::Standard: return c >= 0x20 && c != 0x7F;
    case ContentType::IntegerNumber:
      // Nothing may go in front of a leading minus: typing 3 at the start of "-5" would give
      // "3-5".
      if (digit) return !(at == 0 && !cur.empty() && cur[0] == '-');
      return c == '-' && at == 0 && (cur.empty() || cur[0] != '-');
    case ContentType::DecimalNumber:
      if (digit) return !(at == 0 && !cur.empty() && cur[0] == '-');
      if (c == '-') return at == 0 && (cur.empty() || cur[0] != '-');
      // One point at most. Each insertion is judged alone, so "-" or "." can still be the final
      // text.
      if (c == '.') return cur.find('.') == std::string::npos && !(at == 0 && !cur.empty() && cur[0] == '-');
      return false;
  }
  return false;
}

void InputField::Changed(const std::string& before) {
  SyncDisplay();
  // Typing 5 over a selected "5" leaves the text equal, so no event fires.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetText(const std::string& value) {
  const std::string before = text;
  // As if typed into an empty field, so the filter and the limit hold.
  text.clear();
  // Accepts reads the caret and the selection flag, so both are reset before the loop; a leading
  // minus passes only at caret 0.
  caret_ = 0;
  selectAll_ = false;
  for (std::size_t i = 0; i < value.size();) {
    const char32_t c = TextLayout::NextCodePoint(value, i);
    // A refused character is skipped and the rest go on: "1a2" becomes "12" in an integer field.
    if (!Accepts(c)) continue;
    TextLayout::AppendUtf8(text, c);
    ++caret_;
  }
  Changed(before);
}

void InputField::ActivateInputField() {
  // Tapping the field already being edited keeps its caret and selection.
  if (!IsInteractable() || focused_) return;
  if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  g_focused = this;
  selectAll_ = !text.empty();
  caret_ = TextLayout::CodePointCount(text);
  focusTime_ = Time::unscaledTime;
  SyncDisplay();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // State is cleared before onEndEdit fires, so a listener that calls this again returns at once,
  // and one that activates a field is not undone.
  focused_ = false;
  pendingUtf8_.clear();
  selectAll_ = false;
  if (g_focused.get() == this) g_focused = nullptr;
  SyncDisplay();
  onEndEdit.Invoke(text);
}

bool InputField::caretVisible() const {
  // Shown for the first half of each second since focusTime_: visible at 1.3 s, hidden at 1.7 s.
  return focused_ && std::fmod(Time::unscaledTime - focusTime_, 1.f) < 0.5f;
}

namespace {

// Bytes at the end of `s` that begin a UTF-8 sequence still missing its
// continuation bytes (0 when the text ends on a whole character).
std::size_t IncompleteTail(const std::string& s) {
  const std::size_t n = s.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto b = static_cast<unsigned char>(s[n - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    // The lead byte tells the sequence length. For a tail of E2 82, the loop skips 82 and finds E2
    // at back 2; it needs 3 bytes, so 2 are held back.
    const std::size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    return need > back ? back : 0;
  }
  return 0;
}

}  // namespace

void InputField::TypeText(const std::string& utf8) {
  if (!focused_) return;
  // A platform may hand over one character in two pieces: the start of a
  // sequence waits for the rest instead of becoming a broken character.
  std::string input = pendingUtf8_ + utf8;
  pendingUtf8_.clear();
  if (const std::size_t tail = IncompleteTail(input)) {
    pendingUtf8_ = input.substr(input.size() - tail);
    input.resize(input.size() - tail);
  }
  // Focus is checked on each turn because a value listener may end the edit; the remaining input
  // is then dropped.
  for (std::size_t i = 0; i < input.size() && focused_;) {
    const char32_t c = TextLayout::NextCodePoint(input, i);
    if (c == '\b') {
      Backspace();
      continue;
    }
    if (c == '\n' || c == '\r') {
      DeactivateInputField();
      break;
    }
    if (!Accepts(c)) continue;
    const std::string before = text;
    // Cleared only after Accepts agreed, so a refused key leaves the selection as it was.
    if (selectAll_) {
      text.clear();
      caret_ = 0;
      selectAll_ = false;
    }
    // Re-encoded, so invalid bytes land as U+FFFD and the text stays valid UTF-8.
    std::string encoded;
    TextLayout::AppendUtf8(encoded, c);
    text.insert(ByteOffset(text, caret_), encoded);
    ++caret_;
    Changed(before);
  }
}

void InputField::Backspace() {
  if (!focused_) return;
  const std::string before = text;
  if (selectAll_) {
    text.clear();
    caret_ = 0;
    selectAll_ = false;
  } else if (caret_ > 0) {
    // The bytes between the two offsets are one whole character: caret 2 in "aé" erases bytes 1
    // and 2.
    const std::size_t a = ByteOffset(text, caret_ - 1), b = ByteOffset(text, caret_);
    text.erase(a, b - a);
    --caret_;
  }
  Changed(before);
}

void InputField::MoveCaret(int delta) {
  if (!focused_) return;
  // Signed, so a step left from caret 0 gives -1 and clamps to 0 instead of wrapping round.
  const long n = static_cast<long>(TextLayout::CodePointCount(text));
  // With everything selected, an arrow collapses the selection to that end.
  const long at = selectAll_ ? (delta < 0 ? 0 : n) : static_cast<long>(caret_) + delta;
  selectAll_ = false;
  caret_ = static_cast<std::size_t>(std::clamp(at, 0L, n));
  focusTime_ = Time::unscaledTime;
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// LateUpdate runs this too, so a direct write to `text` also reaches the screen, though without a
// value-changed event.
void InputField::SyncDisplay() {
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->text = text;
  }
  if (Graphic* p = placeholder.get()) {
    const bool show = text.empty();
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

}  // namespace eng
