/*
 * Supplies the two steps layout groups share: choosing which children to arrange, and pinning one
 * at a measured place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REFLECTION(LayoutGroup) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    SceneObject& o = c->gameObject();
    if (!o.activeInHierarchy() || o.destroyPending()) continue;
    RectTransform* r = RectTransform::Of(o);
    if (!r) continue;
    // A disabled LayoutElement does not count, so its child is arranged again.
    if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, glm::vec2 size) {
  child.anchorMin = child.anchorMax = glm::vec2(0.f, 1.f);
  child.sizeDelta = size;
  // Anchored y grows upward, hence the minus: top 10, height 40 and pivot 0.5 give -30.
  child.anchoredPosition = {left + child.pivot.x * size.x, -(top + (1.f - child.pivot.y) * size.y)};
}

}  // namespace eng
