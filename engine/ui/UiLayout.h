#pragma once
#include <optional>

#include "engine/ui/UiTypes.h"

namespace eng {

class SceneObject;
class RectTransform;

// The layout pass over one canvas tree, and the size queries layout groups
// and fitters share.
class UiLayout {
 public:
  // Size fitters (children first), then layout groups (parents first), twice,
  // so wrapped text settles on the widths the groups gave it.
  static void Run(SceneObject& root);

  // The size an element's content asks for on `axis` (0 x, 1 y): a
  // LayoutElement's preferred size, its layout group's, or its text's
  // (`crossSize`: the width a text wraps at). Empty when nothing asks.
  static std::optional<float> ContentSize(const SceneObject& o, int axis, float crossSize);
  // ContentSize, else the element's current size.
  static float PreferredOrCurrent(const RectTransform& r, int axis, float crossSize);
};

}  // namespace eng
