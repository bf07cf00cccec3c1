#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

ENG_REFLECT(VerticalLayoutGroup) { t.Base<LinearLayoutGroup>(); }

// Out of line: keeps the vtable, and so the registration above, in this object file.
VerticalLayoutGroup::~VerticalLayoutGroup() = default;

}  // namespace eng
