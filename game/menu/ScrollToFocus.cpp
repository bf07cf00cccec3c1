/*
 * Finds the focused control in each late update, checks that it lies under the scroll content, and
 * shifts that content vertically by just enough to bring the control and its margin into the view.
 * Nothing is remembered between frames: the shift is worked out afresh from the current world
 * rectangles.
 */
#include "game/menu/ScrollToFocus.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {

ENG_REFLECTION(ScrollToFocus) { t.Field("scrollRect", &ScrollToFocus::scrollRect).Field("lookAhead", &ScrollToFocus::lookAhead); }

namespace {
// The walk starts at `t` itself, so a transform counts as below itself.
bool IsBelow(const eng::Transform* t, const eng::Transform* ancestor) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}
}  // namespace

void ScrollToFocus::LateUpdate() {
  eng::ScrollRect* scroll = scrollRect ? scrollRect.get() : GetComponent<eng::ScrollRect>();
  eng::UiSystem* ui = eng::UiSystem::Current();
  eng::Selectable* focused = ui ? ui->focused() : nullptr;
  if (!scroll || !scroll->content || !focused || !focused->isActiveAndEnabled()) return;
  if (!IsBelow(&focused->transform(), &scroll->content->transform())) return;
  const eng::RectTransform* target = eng::RectTransform::Of(focused->gameObject());
  const eng::RectTransform* view = scroll->viewRect();
  if (!target || !view) return;
  const eng::UiRect r = target->GetWorldRect(), v = view->GetWorldRect();
  // Moving the content up (+y) brings what lies below into view.
  const float top = r.yMax() + lookAhead, bottom = r.y - lookAhead;
  float dy = 0.f;
  // With v.y at 0, r.y at 100 and lookAhead 230, bottom is -130 and the content rises by 130.
  if (bottom < v.y) dy = v.y - bottom;
  else if (top > v.yMax()) dy = v.yMax() - top;
  if (dy == 0.f) return;
  // Leftover scroll movement would carry the content on from the place set below.
  scroll->StopMovement();
  scroll->content->anchoredPosition.y += dy;
  scroll->Clamp();
}

}  // namespace game
