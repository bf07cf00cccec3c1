/*
 * Compares the control's drawn rectangle with those of the shown pages in each late update, and
 * switches the control only when the answer changes. `hiding_` remembers that the switching was
 * done here, which tells this hiding apart from the scene's own.
 */
#include "game/modes/ClearOfPages.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENG_REFLECTION(ClearOfPages) {
  t.Field("control", &ClearOfPages::control).Field("pages", &ClearOfPages::pages);
  t.Property("hiding", [](ClearOfPages& c) { return eng::Value(c.hiding()); });
}

ClearOfPages* ClearOfPages::Keep(eng::SceneObject* parent, eng::SceneObject* control,
                                 std::vector<eng::Ref<eng::SceneObject>> pages) {
  auto* keep = eng::SceneObject::Create("ClearOfPages", parent)->AddComponent<ClearOfPages>();
  keep->control = control;
  keep->pages = std::move(pages);
  return keep;
}

void ClearOfPages::LateUpdate() {
  eng::SceneObject* c = control.get();
  if (!c) return;
  if (!hiding_ && !c->activeInHierarchy()) return;  // hidden by the scene: not ours to judge
  const auto* own = c->GetComponent<eng::RectTransform>();
  if (!own) return;
  // The control's place is laid out whether it shows or not.
  const eng::UiRect at = own->GetDrawnRect();
  bool covered = false;
  for (const auto& p : pages) {
    // An empty reference or a hidden page covers nothing.
    if (!p || !p->activeInHierarchy()) continue;
    const auto* r = p->GetComponent<eng::RectTransform>();
    if (r && !r->GetDrawnRect().Intersect(at).empty()) covered = true;
  }
  // While the answer stays the same the control is left alone, and SetActive(true) is reached only
  // after a hide made here.
  if (covered == hiding_) return;
  hiding_ = covered;
  c->SetActive(!covered);
}

}  // namespace game
