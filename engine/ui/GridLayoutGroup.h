#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in equal cells, row by row from the top-left, in sibling order.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.f, 100.f};
  glm::vec2 spacing{0.f, 0.f};
  GridConstraint constraint = GridConstraint::Flexible;  // Flexible: as many columns as fit
  int constraintCount = 2;

  // Columns and rows for `n` children in the current rect.
  glm::ivec2 GridFor(int n) const;
  glm::vec2 PreferredSize() const override;
  void Arrange() override;
};

}  // namespace eng
