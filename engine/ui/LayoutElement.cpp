/*
 * Registers the layout hints by name for reflection; they are plain values that layout code reads.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(LayoutElement) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace eng
