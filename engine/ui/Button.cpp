/*
 * Exposes the click event and Press to reflection, and gates presses on interactability.
 */
#include "engine/ui/Button.h"

namespace eng {

ENG_REFLECTION(Button) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace eng
