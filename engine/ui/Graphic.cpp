/*
 * Exposes colour and raycastTarget to reflection; tint_ stays unregistered.
 */
#include "engine/ui/Graphic.h"

namespace eng {

ENG_REFLECTION(Graphic) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
