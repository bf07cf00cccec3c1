#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECT(RectMask2D) {}

// Out of line: keeps the vtable, and so the registration above, in this object file.
RectMask2D::~RectMask2D() = default;

}  // namespace eng
