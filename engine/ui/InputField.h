#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

// A one-line text box. Tapping it focuses it with all its text selected (the
// first key typed replaces it); typed characters pass the content type's
// filter and the character limit; Backspace deletes; Return, a tap elsewhere
// or the field switching off ends the edit. The `textComponent` child shows
// the text literally (never as rich text); the `placeholder` shows while it is empty.
class InputField : public Selectable {
 public:
  InputField() = default;
  InputField(const InputField& o);

  std::string text;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // in characters; 0 = no limit
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  // Sets the text through the filter and the limit; value-changed if it changed.
  void SetText(const std::string& value);
  // Focus for typing (interactable fields only); ends the edit of any other field.
  void ActivateInputField();
  // Ends the edit: end-edit listeners get the text. Nothing if not focused.
  void DeactivateInputField();
  bool isFocused() const { return focused_; }
  std::size_t caretPosition() const { return caret_; }  // in characters
  bool allSelected() const { return selectAll_; }
  bool caretVisible() const;  // focused, blinking twice a second

  // Typing, as the UI system delivers it: text typed this frame ('\b' deletes,
  // '\n' or '\r' ends the edit), and the editing keys.
  void TypeText(const std::string& utf8);
  void Backspace();
  void MoveCaret(int delta);
  // Whether `c` may be inserted at the caret (content type and limit).
  bool Accepts(char32_t c) const;

  // The field being edited, if any.
  static InputField* Focused();

  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override;
  void LateUpdate() override { SyncDisplay(); }
  void SyncDisplay();

 private:
  void Changed(const std::string& before);
  bool focused_ = false;
  bool selectAll_ = false;
  std::size_t caret_ = 0;
  float focusTime_ = 0.f;
  std::string pendingUtf8_;  // the start of a character typed in two pieces
};

}  // namespace eng
