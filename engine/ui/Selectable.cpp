/*
 * Keeps the hover, press and focus flags of a control and derives one state from them on demand,
 * which ApplyTint turns into a colour on the graphic. Pointer events and SetSelected change just
 * the flags, so a new look appears at the next ApplyTint call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(Selectable) {
  t.Base<UiBehaviour>()
      .Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("selectedColor", &Selectable::selectedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Property("isPressed", [](Selectable& s) { return Value(s.isPressed()); });
}

// Runtime state (hover, press, focus) stays with the original.
Selectable::Selectable(const Selectable& o)
    : UiBehaviour(o),
      interactable(o.interactable),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      highlightedColor(o.highlightedColor),
      pressedColor(o.pressedColor),
      selectedColor(o.selectedColor),
      disabledColor(o.disabledColor) {}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

// The order is the priority: a pressed control that is also hovered and focused shows as pressed,
// and one that cannot be used shows as disabled whatever its flags say.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPressed()) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = graphic();
  if (!g) return;
  switch (state()) {
    case SelectionState::Normal: g->SetTint(normalColor); break;
    case SelectionState::Highlighted: g->SetTint(highlightedColor); break;
    case SelectionState::Pressed: g->SetTint(pressedColor); break;
    case SelectionState::Selected: g->SetTint(selectedColor); break;
    case SelectionState::Disabled: g->SetTint(disabledColor); break;
  }
}

// Counts presses instead of keeping a flag, so with two pointers down the control stays pressed
// until both are up.
void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Not tied to IsInteractable: a control switched off during a press must still count the
  // release. The test keeps an up without a counted down from going negative.
  if (pressCount_ > 0) --pressCount_;
}

// Clears the flags so that a control enabled again does not come back hovered, focused or pressed.
void Selectable::OnDisable() {
  hovered_ = false;
  selected_ = false;
  pressCount_ = 0;
}

}  // namespace eng
