/*
 * Registers the row layout; its fields come from LinearLayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace eng {

ENG_REFLECTION(HorizontalLayoutGroup) { t.Base<LinearLayoutGroup>(); }

}  // namespace eng
