#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

// Children in a row, left to right in sibling order.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace eng
