/*
 * Registers the column layout group, with LinearLayoutGroup as its reflected base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

ENG_REFLECTION(VerticalLayoutGroup) { t.Base<LinearLayoutGroup>(); }

}  // namespace eng
