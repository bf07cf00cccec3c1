/*
 * Sizes an object's rect to its measured content on each axis set to PreferredSize, and does
 * nothing without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng {

ENG_REFLECTION(ContentSizeFitter) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
  RectTransform* r = RectTransform::Of(gameObject());
  if (!r) return;
  if (horizontalFit == FitMode::PreferredSize)
    if (auto w = UiLayout::ContentSize(gameObject(), 0, r->GetWorldRect().height)) r->SetSizeOnAxis(0, *w);
  // Runs after the width step, so the width passed here is read once that has been applied.
  if (verticalFit == FitMode::PreferredSize)
    if (auto h = UiLayout::ContentSize(gameObject(), 1, r->GetWorldRect().width)) r->SetSizeOnAxis(1, *h);
}

}  // namespace eng
