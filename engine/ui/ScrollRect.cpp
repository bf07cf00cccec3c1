/*
 * Scrolls by changing the content's anchoredPosition; the view rect itself stays put. Drags and
 * the wheel move the content at once and then clamp, while Tick turns drag movement into a
 * velocity and, after release, lets it run down. Clamp, ClampOffset and the normalized positions
 * compare the laid-out rects of content and view, so local scale has no part in them. Velocity is
 * shared by these paths, and those that place the content directly cancel it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(ScrollRect) {
  t.Base<UiBehaviour>()
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Property("normalizedPosition", [](ScrollRect& s) { return FieldTraits<glm::vec2>::Get(s.normalizedPosition()); })
      .Property("horizontalNormalizedPosition", [](ScrollRect& s) { return Value(s.horizontalNormalizedPosition()); })
      .Property("verticalNormalizedPosition", [](ScrollRect& s) { return Value(s.verticalNormalizedPosition()); })
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Op("StopMovement", &ScrollRect::StopMovement);
}

// Copies the settings; velocity and drag state start fresh, so a copy made in the middle of a drag
// is at rest.
ScrollRect::ScrollRect(const ScrollRect& o)
    : UiBehaviour(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity) {}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(gameObject());
}

UiRect ScrollRect::ViewBounds() const {
  const RectTransform* v = viewRect();
  return v ? v->GetWorldRect() : UiRect{};
}

// Movement on an axis that is switched off is dropped here, for drags, wheel and inertia alike.
void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0.f;
  if (!vertical) delta.y = 0.f;
  c->anchoredPosition += delta;
}

// On each axis a view of 0..100 and content of -250..50 give toMax = 50, so the content moves up
// by 50 to cover the view again. The small tolerance stops rounding errors from causing endless
// tiny corrections.
glm::vec2 ScrollRect::ClampOffset() const {
  const RectTransform* c = content.get();
  if (!c || movementType == MovementType::Unrestricted) return glm::vec2(0.f);
  const UiRect view = ViewBounds();
  const UiRect cr = c->GetWorldRect();
  glm::vec2 lo = cr.min(), hi = cr.max();
  glm::vec2 offset(0.f);
  for (int a = 0; a < 2; ++a) {
    // Content smaller than the view: treat it as view-sized, around its pivot.
    const float excess = view.size()[a] - cr.size()[a];
    if (excess > 0.f) {
      // Widens the rect to the view's size around the pivot: content 40 high in a view of 100 with
      // pivot y 1 grows by 60 downwards, so it comes to rest at the top.
      lo[a] -= excess * c->pivot[a];
      hi[a] += excess * (1.f - c->pivot[a]);
    }
    const float toMin = view.min()[a] - lo[a];
    const float toMax = view.max()[a] - hi[a];
    if (toMin < -1e-3f) offset[a] = toMin;
    else if (toMax > 1e-3f) offset[a] = toMax;
  }
  return offset;
}

void ScrollRect::Clamp() {
  const glm::vec2 off = ClampOffset();
  if (off == glm::vec2(0.f)) return;
  if (RectTransform* c = content.get()) c->anchoredPosition += off;  // both axes, even one not scrollable
  // Stops the axis that hit the edge and lets the other one glide on.
  for (int a = 0; a < 2; ++a)
    if (off[a] != 0.f) velocity_[a] = 0.f;
}

void ScrollRect::Tick(float dt) {
  // A dt of zero, or NaN, would spoil the division by dt below. The clamp still runs, as layout
  // may have changed.
  if (!content || !(dt > 0.f)) {
    Clamp();
    return;
  }
  if (dragging_) {
    // Follow the drag's speed, smoothed over a few frames.
    const glm::vec2 v = dragMoved_ / dt;
    // At dt 0.016 the new speed weighs 0.16; from 0.1 s upwards it replaces the old one. Holding
    // still before release feeds in zeros, so the content is not flung.
    velocity_ = glm::mix(velocity_, v, std::min(1.f, dt * 10.f));
  } else if (inertia && velocity_ != glm::vec2(0.f)) {
    // Raising the rate to dt makes the slowdown independent of frame rate: two steps of half a
    // second keep the same share as one of a second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    // The decay alone would never reach zero, so slow movement is cut off below one canvas unit
    // per second.
    if (glm::length(velocity_) < 1.f) velocity_ = glm::vec2(0.f);
    MoveContent(velocity_ * dt);
  } else {
    velocity_ = glm::vec2(0.f);
  }
  dragMoved_ = glm::vec2(0.f);
  Clamp();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = glm::vec2(0.f);
  dragMoved_ = glm::vec2(0.f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  glm::vec2 d = ScreenDeltaToCanvas(e.delta);
  if (!horizontal) d.x = 0.f;
  if (!vertical) d.y = 0.f;
  MoveContent(d);
  // Adds up every drag event until the next Tick. It counts the requested movement, before the
  // clamp takes any back.
  dragMoved_ += d;
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  // Wheel up (y > 0) shows what is above: the content moves down. A list that
  // only scrolls sideways takes the wheel as sideways (down shows the right).
  const glm::vec2 d = e.scrollDelta;
  glm::vec2 move(0.f);
  if (vertical) move.y = -d.y;
  // With vertical off, a wheel notch down (d.y = -1) gives move.x = -1: the content goes left by
  // scrollSensitivity units and shows what is on the right.
  if (horizontal) move.x = (vertical || d.x != 0.f) ? -d.x : d.y;
  MoveContent(move * scrollSensitivity);
  velocity_ = glm::vec2(0.f);
  Clamp();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.f);
}

float ScrollRect::NormalizedOnAxis(int a) const {
  const RectTransform* c = content.get();
  if (!c) return 0.f;
  const UiRect view = ViewBounds();
  const UiRect cr = c->GetWorldRect();
  const float hidden = cr.size()[a] - view.size()[a];
  // Nothing is hidden, so there is no range to divide by. The answer is 1 when the content starts
  // below or left of the view's edge, else 0.
  if (hidden <= 1e-3f) return view.min()[a] > cr.min()[a] + 1e-3f ? 1.f : 0.f;
  // With content 300 and view 100, 200 are hidden; a view starting 50 past the content's lower
  // edge reads 50 / 200 = 0.25.
  return (view.min()[a] - cr.min()[a]) / hidden;
}

// The inverse of NormalizedOnAxis: it works out where the content's min edge must be and shifts by
// the difference. It ignores `horizontal` and `vertical`, so code can position an axis the player
// cannot scroll.
void ScrollRect::SetNormalizedOnAxis(int a, float v) {
  RectTransform* c = content.get();
  if (!c || std::isnan(v)) return;
  if (movementType == MovementType::Clamped) v = std::clamp(v, 0.f, 1.f);
  const UiRect view = ViewBounds();
  const UiRect cr = c->GetWorldRect();
  const float hidden = cr.size()[a] - view.size()[a];
  const float wantMin = view.min()[a] - v * hidden;
  c->anchoredPosition[a] += wantMin - cr.min()[a];
  velocity_[a] = 0.f;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetNormalizedOnAxis(0, p.x);
  SetNormalizedOnAxis(1, p.y);
}

}  // namespace eng
