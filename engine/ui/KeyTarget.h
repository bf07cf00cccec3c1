#pragma once
#include "engine/core/Component.h"

namespace eng {

class Button;
class SceneObject;

// What a key does with a button that carries a KeyTarget (UiSystem applies it).
enum class KeyRole {
  // Closes the panel it sits on. The back key (Escape, the phone's back
  // button, gamepad B or Start) presses the topmost one shown.
  Close,
  // Pressed by the back key when no Close button is shown and time runs: a
  // mode's pause button, the menu's quit button.
  WhenNothingOpen,
  // The in-world prompt ("Talk"): Return, E and gamepad A press the topmost
  // one shown, before any focused control, while no panel is open over it.
  Prompt,
};

// Marks the Button on its object as the one a key presses without focus.
// Put it on the button itself. The key presses it exactly as a tap would, so
// a button a player could not tap now (hidden, not interactable, covered)
// is not pressed and nothing else is either: the back key never reaches past
// the topmost open panel.
class KeyTarget : public Component {
 public:
  KeyRole role = KeyRole::Close;

  // Adds (or re-aims) the mark on `b`'s object; `b` may be null.
  static KeyTarget* Mark(Button* b, KeyRole role);
  // The same for the Button on `buttonObject` (none: nothing marked).
  static KeyTarget* Mark(SceneObject* buttonObject, KeyRole role);
};

}  // namespace eng
