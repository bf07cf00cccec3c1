#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

enum class MovementType { Unrestricted, Clamped };

// A scroll view: drags and the mouse wheel move `content` inside `viewport`
// (which clips what is drawn and hit). Clamped keeps the content covering the
// view (content smaller than the view rests where its pivot puts it).
class ScrollRect : public UiBehaviour {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& o);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity kept after one second
  float scrollSensitivity = 60.f;   // canvas units per wheel notch

  // 0..1 on each axis: x 0 = left edge shown, y 1 = top edge shown.
  glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.f); }
  bool dragging() const { return dragging_; }
  RectTransform* viewRect() const;

  // Once a frame (UI system, real time): inertia, then the clamp.
  void Tick(float dt);
  // Moves the content back inside the clamp now.
  void Clamp();

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float v);
  void MoveContent(glm::vec2 delta);
  // How far the content must move to satisfy the clamp.
  glm::vec2 ClampOffset() const;
  UiRect ViewBounds() const;

  glm::vec2 velocity_{0.f};
  glm::vec2 dragMoved_{0.f};  // content movement from drags since the last tick
  bool dragging_ = false;
};

}  // namespace eng
