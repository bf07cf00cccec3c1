#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class RectTransform;

// Arranges the object's children: the active ones with a RectTransform (not
// marked ignoreLayout), in sibling order, so a card made last sits at the end.
// It sets their anchors (top-left), positions and, where it controls them, sizes.
class LayoutGroup : public Component {
 public:
  UiPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  std::vector<RectTransform*> LayoutChildren() const;
  // The size the children need, padding included (canvas units).
  virtual glm::vec2 PreferredSize() const = 0;
  // Places the children in this object's current rect (the UI system runs it each frame).
  virtual void Arrange() = 0;

 protected:
  // Puts `child` at (left, top) from this rect's top-left corner, `size` big.
  static void PlaceChild(RectTransform& child, float left, float top, glm::vec2 size);
  // How far along free space to go, per axis, from the top-left: x 0 left .. 1 right, y 0 top .. 1 bottom.
  glm::vec2 AlignmentFactor() const { return {AnchorX(childAlignment), 1.f - AnchorY(childAlignment)}; }
};

}  // namespace eng
