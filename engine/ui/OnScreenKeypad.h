#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Button;
class InputField;
class RectTransform;
class SceneObject;

// The number pad that slides up from the bottom of the screen while a number
// field is edited on a touch screen (UiSystem opens and closes it). Its keys
// are engine UI buttons on a canvas of its own above every game panel: the
// digits, "." (decimal fields only), "Del" (backspace) and "OK" (ends the
// edit, as Return does). A key types through the field's own filters and
// character limit, exactly as a keyboard would.
class OnScreenKeypad : public Component {
 public:

  static constexpr int kSortOrder = 32000;  // above every game canvas
  float keyWidth = 150.f;                    // canvas units
  float keyHeight = 130.f;                   // >= the 110 units the touch floor covers
  float spacing = 14.f;
  float slideSeconds = 0.15f;

  // A hidden pad in a canvas object of its own, kept across scene loads.
  static OnScreenKeypad* Create();

  // Shows the pad typing into `field` ("." only for a decimal field).
  void Open(InputField& field);
  // Hides it; the field's edit is left alone.
  void Close();
  bool isOpen() const;
  InputField* target() const { return target_.get(); }
  // 0 hidden .. 1 fully up.
  float shown() const { return shown_; }

  // A key, as a tap on it does: '0'..'9' or '.', '\b' backspace, '\n' OK.
  void Press(char key);
  // A key's button by its label ("0".."9", ".", "Del", "OK"), or null.
  Button* KeyButton(const std::string& label) const;
  // Whether `o` is the pad or part of it.
  bool Contains(const SceneObject& o) const;

  void Update() override;

 private:
  struct Key {
    std::string label;
    char code;
    Ref<Button> button;
  };
  void Build();
  void Arrange();
  void Slide(float dt);

  Ref<InputField> target_;
  Ref<RectTransform> panel_;
  std::vector<Key> keys_;
  float shown_ = 0.f;
  float arrangedWidth_ = -1.f;
  bool arrangedDot_ = false;
  float panelHeight_ = 0.f;
};

}  // namespace eng
