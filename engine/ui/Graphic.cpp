#include "engine/ui/Graphic.h"

namespace eng {

ENG_REFLECT(Graphic) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Out of line: keeps the vtable, and so the registration above, in this object file.
Graphic::~Graphic() = default;

}  // namespace eng
