/*
 * Lays children out in equal cells: GridFor settles columns and rows, PreferredSize turns them
 * into the size the content asks for, and Arrange places each child. Both go through GridFor with
 * the same child list, so the asked size and the placement agree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REFLECTION(GridLayoutGroup) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

glm::ivec2 GridLayoutGroup::GridFor(int n) const {
  if (n <= 0) return {0, 0};
  int cols = 1;
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: cols = count; break;
    // Rounds up: 7 children in 2 rows give (7 + 1) / 2 = 4 columns.
    case GridConstraint::FixedRowCount: cols = (n + count - 1) / count; break;
    case GridConstraint::Flexible: {
      const RectTransform* self = RectTransform::Of(gameObject());
      const float inner = self ? self->GetWorldRect().width - padding.horizontal() : 0.f;
      const float step = cellSize.x + spacing.x;
      // The last column needs no spacing after it, so one spacing is added to the width: 320 wide,
      // cells 100, spacing 10 gives 330 / 110 = 3 columns. The small term absorbs float rounding.
      cols = step > 0.f ? static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)) : n;
      cols = std::clamp(cols, 1, n);
      break;
    }
  }
  cols = std::min(cols, n);
  return {cols, (n + cols - 1) / cols};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  const glm::ivec2 g = GridFor(static_cast<int>(LayoutChildren().size()));
  const glm::vec2 cells(g);
  // With no children the max stops -1 gaps from making the size negative.
  const glm::vec2 block = cells * cellSize + glm::max(cells - 1.f, glm::vec2(0.f)) * spacing;
  return block + glm::vec2(padding.horizontal(), padding.vertical());
}

void GridLayoutGroup::Arrange() {
  const RectTransform* self = RectTransform::Of(gameObject());
  if (!self) return;
  const auto kids = LayoutChildren();
  // An empty grid has 0 columns, and the modulo below would divide by it.
  if (kids.empty()) return;
  const glm::ivec2 g = GridFor(static_cast<int>(kids.size()));
  const glm::vec2 cells(g);
  const glm::vec2 block = cells * cellSize + (cells - 1.f) * spacing;
  const glm::vec2 inner = self->GetWorldRect().size() - glm::vec2(padding.horizontal(), padding.vertical());
  const glm::vec2 start = glm::vec2(padding.left, padding.top) + (inner - block) * AlignmentFactor();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int col = static_cast<int>(i) % g.x, row = static_cast<int>(i) / g.x;
    const glm::vec2 at = start + glm::vec2(static_cast<float>(col), static_cast<float>(row)) * (cellSize + spacing);
    PlaceChild(*kids[i], at.x, at.y, cellSize);
  }
}

}  // namespace eng
