#pragma once
#include "engine/core/Component.h"

namespace eng {

// Tells layout groups and size fitters how big this element wants to be, or
// to leave it alone.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;    // not arranged by the parent's layout group
  float preferredWidth = -1.f;  // canvas units; < 0: not given
  float preferredHeight = -1.f;
};

}  // namespace eng
