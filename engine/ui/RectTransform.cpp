/*
 * Turns anchors, pivot, position and size into rects in canvas space. GetWorldRect gives the
 * laid-out rect by asking the parent for its own, up to a root canvas or the screen, and ignores
 * scale. GetDrawnRect then applies the scales of the object and its ancestors to that rect. The
 * setters work backwards, storing the sizeDelta and anchoredPosition that produce a wanted size or
 * place.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REFLECTION(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property("rect", [](RectTransform& r) {
        const UiRect x = r.GetWorldRect();
        return Value(Value::List{Value(x.x), Value(x.y), Value(x.width), Value(x.height)});
      });
}

namespace {

// The laid-out rect an object passes to its children: its own RectTransform's,
// a root canvas's, or (a plain object in between) its parent's.
UiRect RectForChildren(const SceneObject& o) {
  if (Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  if (RectTransform* r = o.GetComponent<RectTransform>()) return r->GetWorldRect();
  // A plain object is passed through, so a RectTransform below it still lays out against the
  // nearest rect above.
  if (const Transform* p = o.transform().parent()) return RectForChildren(p->gameObject());
  const glm::ivec2 s = Canvas::screenSize();
  return {0.f, 0.f, static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Canvas position = k * laid-out position + o: the scales of the ancestors.
struct Affine {
  glm::vec2 k{1.f}, o{0.f};
  glm::vec2 Apply(glm::vec2 p) const { return k * p + o; }
};

Affine DrawnMapping(const SceneObject& o) {
  // The walk up ends here: a root canvas adds no scale of its own to the mapping.
  if (Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return {};
  const Transform* p = o.transform().parent();
  Affine m = p ? DrawnMapping(p->gameObject()) : Affine{};
  if (const RectTransform* r = o.GetComponent<RectTransform>()) {
    const glm::vec2 s(o.transform().localScale());
    if (s != glm::vec2(1.f)) {
      const UiRect rect = r->GetWorldRect();
      // Scaling leaves the pivot point fixed. With the pivot at 100, scale 2 and an unscaled
      // parent, k is 2 and o is -100, so 110 maps to 120.
      const glm::vec2 pv = rect.min() + rect.size() * r->pivot;
      // x -> pv + s (x - pv), then the parent's mapping.
      m = {m.k * s, m.k * pv * (glm::vec2(1.f) - s) + m.o};
    }
  }
  return m;
}

}  // namespace

RectTransform* RectTransform::Of(const SceneObject& o) { return o.GetComponent<RectTransform>(); }

UiRect RectTransform::GetParentRect() const {
  const Transform* p = transform().parent();
  if (!p) {
    const glm::ivec2 s = Canvas::screenSize();
    return {0.f, 0.f, static_cast<float>(s.x), static_cast<float>(s.y)};
  }
  return RectForChildren(p->gameObject());
}

UiRect RectTransform::GetWorldRect() const {
  if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  // The cache compares every input, the parent's rect included, so public fields can be written
  // directly with no call to mark a change. A new input to the formula must be added here too.
  const Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, GetParentRect(), transform().version()};
  if (cacheValid_ && in == cachedInputs_) return cached_;
  const glm::vec2 pmin = in.parent.min(), psize = in.parent.size();
  const glm::vec2 a0 = pmin + anchorMin * psize;
  const glm::vec2 a1 = pmin + anchorMax * psize;
  // sizeDelta adds to the anchored span: anchors 0 to 1 in a parent 400 wide with -20 give 380.
  // With a centred pivot and no offset, that starts at 10.
  const glm::vec2 size = (a1 - a0) + sizeDelta;
  const glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
  const glm::vec2 lo = pivotPoint - pivot * size;
  cached_ = {lo.x, lo.y, size.x, size.y};
  cachedInputs_ = in;
  cacheValid_ = true;
  return cached_;
}

UiRect RectTransform::GetDrawnRect() const {
  const UiRect r = GetWorldRect();
  const Affine m = DrawnMapping(gameObject());
  glm::vec2 a = m.Apply(r.min()), b = m.Apply(r.max());
  // A negative scale swaps the corners, so they are sorted again.
  return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
  const UiRect parent = GetParentRect();
  const float anchored = (anchorMax[axis] - anchorMin[axis]) * parent.size()[axis];
  // Reverses GetWorldRect's size sum: 100 wide while stretched over 400 stores -300. It holds for
  // the parent's present size; a stretched rect changes again when the parent does.
  sizeDelta[axis] = size - anchored;
}

void RectTransform::SetSize(glm::vec2 size) {
  SetSizeOnAxis(0, size.x);
  SetSizeOnAxis(1, size.y);
}

void RectTransform::SetOffsets(glm::vec2 lo, glm::vec2 hi) {
  sizeDelta = hi - lo;
  // Makes `lo` and `hi` the distances of the corners from their anchors, whatever the pivot, which
  // must therefore be set beforehand.
  anchoredPosition = lo + sizeDelta * pivot;
}

void RectTransform::StretchToParent(float inset) {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  SetOffsets(glm::vec2(inset), glm::vec2(-inset));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // The pivot follows the anchor, so anchor (0, 0) puts the object's lower-left corner at
  // `position` from the parent's lower-left corner.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace eng
