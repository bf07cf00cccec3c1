#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECT(LayoutElement) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
}

// Out of line: keeps the vtable, and so the registration above, in this object file.
LayoutElement::~LayoutElement() = default;

}  // namespace eng
