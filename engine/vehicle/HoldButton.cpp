/*
 * Decides whether a control is held by testing the current touches and the mouse afresh on each
 * call, so no press state is stored that could go stale. IsHeld rests on PointerCount, which asks
 * Contains about each pointer.
 */
#include "engine/vehicle/HoldButton.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REFLECTION(HoldButton) {
  t.Field("hitPadding", &HoldButton::hitPadding)
      .Property("held", [](HoldButton& b) { return Value(b.IsHeld()); });
}

bool HoldButton::Contains(glm::vec2 px) const {
  const RectTransform* rt = RectTransform::Of(gameObject());
  const Canvas* canvas = Canvas::RootOf(gameObject());
  // Without a rect or a canvas there is nothing to hit.
  if (!rt || !canvas) return false;
  // Something drawn over the control (a panel, a pop-up) takes the finger.
  if (const UiSystem* ui = UiSystem::Current())
    if (const UiDrawItem* top = ui->Raycast(px); top && top->object &&
                                                 !top->object->transform().IsChildOf(&transform()))
      return false;
  UiRect r = rt->GetDrawnRect();
  // The padding is in canvas units, so the rect grows first and the pixel position is then
  // converted to match.
  r = UiRect::FromMinMax(r.min() - glm::vec2(hitPadding), r.max() + glm::vec2(hitPadding));
  return r.Contains(canvas->ScreenToCanvas(px));
}

int HoldButton::PointerCount() const {
  if (!isActiveAndEnabled()) return 0;
  int n = 0;
  for (const Touch& t : Input::touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && Contains(t.position)) ++n;
  // The mouse adds one to the count, next to the fingers.
  if (Input::GetMouseButton(0) && Contains(Input::mousePosition())) ++n;
  return n;
}

bool HoldButton::IsHeld() const { return PointerCount() > 0; }

void HoldButton::ShowHeld(bool held) {
  if (Graphic* g = GetComponent<Graphic>()) g->SetTint(held ? heldTint : glm::vec4(1.f));
}

}  // namespace eng
