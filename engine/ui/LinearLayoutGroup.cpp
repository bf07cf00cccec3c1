/*
 * Lays children out in a row or a column with one body of code, using axis_ to index the main and
 * cross components. ChildSizes measures the children for both PreferredSize, which adds them up,
 * and Arrange, which shares out spare room and places them. Sizes come from the current rects, so
 * the result depends on the rect this object has at the time of the call.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng {

ENG_REFLECTION(LinearLayoutGroup) {
  t.Base<LayoutGroup>()
      .Field("spacing", &LinearLayoutGroup::spacing)
      .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
      .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

LinearLayoutGroup::Sizes LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& kids, glm::vec2 inner) const {
  const int main = axis_, cross = 1 - axis_;
  Sizes s;
  s.innerCross = inner[cross];
  for (RectTransform* k : kids) {
    // An axis the group does not control keeps this size.
    const glm::vec2 current = k->GetWorldRect().size();
    glm::vec2 size = current;
    // Across first: a text's height depends on the width it is given.
    if (Controls(cross))
      size[cross] = Expands(cross) ? inner[cross] : UiLayout::PreferredOrCurrent(*k, cross, current[main]);
    if (Controls(main)) size[main] = UiLayout::PreferredOrCurrent(*k, main, size[cross]);
    s.child.push_back(size);
  }
  return s;
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
  const RectTransform* self = RectTransform::Of(gameObject());
  const glm::vec2 pad(padding.horizontal(), padding.vertical());
  // Without a RectTransform there is no room to measure against, so the inner size counts as zero.
  const glm::vec2 inner = self ? self->GetWorldRect().size() - pad : glm::vec2(0.f);
  const auto kids = LayoutChildren();
  const Sizes s = ChildSizes(kids, inner);
  const int main = axis_, cross = 1 - axis_;
  glm::vec2 out(0.f);
  for (const glm::vec2& c : s.child) {
    out[main] += c[main];
    out[cross] = std::max(out[cross], c[cross]);
  }
  // Gaps lie only between children: three children add two spacings.
  if (!kids.empty()) out[main] += spacing * static_cast<float>(kids.size() - 1);
  return out + pad;
}

void LinearLayoutGroup::Arrange() {
  const RectTransform* self = RectTransform::Of(gameObject());
  if (!self) return;
  const auto kids = LayoutChildren();
  if (kids.empty()) return;
  const glm::vec2 pad(padding.horizontal(), padding.vertical());
  const glm::vec2 inner = self->GetWorldRect().size() - pad;
  Sizes s = ChildSizes(kids, inner);
  const int main = axis_, cross = 1 - axis_;
  const float n = static_cast<float>(kids.size());

  float total = spacing * (n - 1.f);
  for (const glm::vec2& c : s.child) total += c[main];
  // Two children of 100 with spacing 20 need 220; in 300 that leaves 80, so each grows by 40 or
  // gets a slot 40 longer. Clamped at 0, so children that don't fit are not shrunk.
  const float spare = std::max(0.f, inner[main] - total);
  float slotExtra = 0.f;  // added after each child
  float start = 0.f;
  if (Expands(main) && Controls(main)) {
    for (glm::vec2& c : s.child) c[main] += spare / n;
  } else if (Expands(main)) {
    slotExtra = spare / n;
  } else {
    // Negative when the children overflow: 340 in 300, centred, starts at -20 and sticks out
    // equally at both ends.
    start = (inner[main] - total) * AlignmentFactor()[main];
  }

  const glm::vec2 origin(padding.left, padding.top);  // from the top-left corner
  float at = start;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const glm::vec2 size = s.child[i];
    glm::vec2 pos;
    // Inside a spread-out slot the child sits where the alignment says.
    pos[main] = at + slotExtra * AlignmentFactor()[main];
    // Across the axis each child is aligned by itself; one that fills the inner size gets 0.
    pos[cross] = (inner[cross] - size[cross]) * AlignmentFactor()[cross];
    PlaceChild(*kids[i], origin.x + pos.x, origin.y + pos.y, size);
    at += size[main] + slotExtra + spacing;
  }
}

}  // namespace eng
