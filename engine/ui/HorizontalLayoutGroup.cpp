#include "engine/ui/HorizontalLayoutGroup.h"

namespace eng {

ENG_REFLECT(HorizontalLayoutGroup) { t.Base<LinearLayoutGroup>(); }

// Out of line: keeps the vtable, and so the registration above, in this object file.
HorizontalLayoutGroup::~HorizontalLayoutGroup() = default;

}  // namespace eng
