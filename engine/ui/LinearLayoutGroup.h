#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// Controlling a child's size means: along the row or column, the size its
// content asks for (text, a nested group, a LayoutElement), else its own;
// across, the full inner size when force-expanded, else likewise.
// Force-expanding along the row or column spreads spare room over the
// children (grown when their size is controlled, else spaced out).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = false;

  glm::vec2 PreferredSize() const override;
  void Arrange() override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}
  int axis_;  // 0: a row, left to right; 1: a column, top to bottom

 private:
  struct Sizes {
    std::vector<glm::vec2> child;
    float innerCross = 0.f;
  };
  Sizes ChildSizes(const std::vector<RectTransform*>& kids, glm::vec2 inner) const;
  bool Controls(int a) const { return a == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int a) const { return a == 0 ? childForceExpandWidth : childForceExpandHeight; }
};

}  // namespace eng
