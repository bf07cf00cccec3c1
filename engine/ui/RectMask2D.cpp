/*
 * Registers RectMask2D for reflection; it has no fields to list.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(RectMask2D) {}

}  // namespace eng
