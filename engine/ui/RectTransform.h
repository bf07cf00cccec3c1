#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// The rectangle of a UI object, relative to its parent's rectangle. It sits
// beside the object's Transform; the Transform's local scale (tweened pop-ins)
// scales what is drawn and hit about the pivot, the Transform's position is
// not used by the UI.
//
//   anchor corners  A0 = parentMin + anchorMin * parentSize, A1 likewise
//   size            = (A1 - A0) + sizeDelta
//   pivot point     = A0 + (A1 - A0) * pivot + anchoredPosition
//   rect min        = pivot point - pivot * size
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.f, 0.f};
  glm::vec2 sizeDelta{100.f, 100.f};

  // The rect in canvas units, laid out (the Transform's scale not applied).
  // Cached; recomputed when a field of this one or of an ancestor changed.
  UiRect GetWorldRect() const;
  // The rect as drawn and hit: with the local scale of this object and its
  // ancestors applied about their pivots.
  UiRect GetDrawnRect() const;
  // The rect this one is laid out in: the parent's, or the canvas's.
  UiRect GetParentRect() const;
  glm::vec2 size() const { return GetWorldRect().size(); }
  glm::vec2 WorldCenter() const { return GetDrawnRect().center(); }

  // --- helpers ---
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Resizes keeping the anchors and the pivot point.
  void SetSize(glm::vec2 size);
  void SetSizeOnAxis(int axis, float size);
  // Distances of the rect's corners from the anchor corners.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
  // Fills the parent rect, less `inset` on every side.
  void StretchToParent(float inset = 0.f);
  // Anchors and pivot at one point of the parent (0..1 each way), at `position`
  // from it, `size` big: the usual way to place a fixed-size element.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // The RectTransform of `o`, or null.
  static RectTransform* Of(const SceneObject& o);

 private:
  struct Inputs {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect parent;
    std::uint32_t version = 0;
    bool operator==(const Inputs&) const = default;
  };
  mutable Inputs cachedInputs_{};
  mutable UiRect cached_{};
  mutable bool cacheValid_ = false;
};

}  // namespace eng
