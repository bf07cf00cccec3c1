#include "engine/ui/Button.h"

namespace eng {

ENG_REFLECT(Button) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

// Out of line: keeps the vtable, and so the registration above, in this object file.
Button::~Button() = default;

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace eng
