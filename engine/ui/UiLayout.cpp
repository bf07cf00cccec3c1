/*
 * Sizes and places the UI elements of a tree, and works out the size an element's content asks
 * for. FitPass works upwards because a fitter may depend on its children's sizes; ArrangePass
 * works downwards because a group sets the space its children then divide.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// A disabled component counts as absent, so it takes no part in layout.
template <class T>
T* Live(const SceneObject& o) {
  T* c = o.GetComponent<T>();
  return (c && c->enabled()) ? c : nullptr;
}

void FitPass(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  for (Transform* c : o.transform().children()) FitPass(c->gameObject());
  if (ContentSizeFitter* f = Live<ContentSizeFitter>(o)) f->Fit();
}

void ArrangePass(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (LayoutGroup* g = Live<LayoutGroup>(o)) g->Arrange();
  for (Transform* c : o.transform().children()) ArrangePass(c->gameObject());
}

}  // namespace

void UiLayout::Run(SceneObject& root) {
  for (int i = 0; i < 2; ++i) {
    FitPass(root);
    ArrangePass(root);
  }
}

std::optional<float> UiLayout::ContentSize(const SceneObject& o, int axis, float crossSize) {
  if (const LayoutElement* e = Live<LayoutElement>(o)) {
    const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // Negative means unset and falls through to the group or text; 0 is a real request for no
    // size.
    if (p >= 0.f) return p;
  }
  if (const LayoutGroup* g = Live<LayoutGroup>(o)) return g->PreferredSize()[axis];
  if (const Text* t = Live<Text>(o)) return axis == 0 ? t->preferredWidth() : t->PreferredHeightFor(crossSize);
  return std::nullopt;
}

float UiLayout::PreferredOrCurrent(const RectTransform& r, int axis, float crossSize) {
  if (auto s = ContentSize(r.gameObject(), axis, crossSize)) return *s;
  return r.GetWorldRect().size()[axis];
}

}  // namespace eng
