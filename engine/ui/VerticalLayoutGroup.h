#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

// Children in a column, top to bottom in sibling order (record lists, menus).
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace eng
