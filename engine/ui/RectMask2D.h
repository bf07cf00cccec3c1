#pragma once
#include "engine/core/Component.h"

namespace eng {

// Clips what its descendants draw, and where they take taps, to this
// object's rect. (A scroll view's viewport clips without one.)
class RectMask2D : public Component {
 public:
};

}  // namespace eng
