#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A control that runs its click listeners when tapped. A tap reaches it only
// when it is active in the hierarchy, interactable and the topmost raycast
// target under the pointer (UiSystem applies that rule).
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Runs the click listeners if the button is interactable, enabled and
  // active; false when it is not. (UiSystem::TryClick presses it as a tap would.)
  bool Press();

  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace eng
