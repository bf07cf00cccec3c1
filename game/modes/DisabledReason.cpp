/*
 * Attaches to a button and builds a hidden caption for it; Update then calls `reason` and derives
 * both the button's state and the caption from the one string it returns. Since `interactable` is
 * overwritten on every update, other code can't keep the button disabled except through the
 * reason, and the callback should be cheap.
 */
#include "game/modes/DisabledReason.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"

namespace game {

ENG_REFLECTION(DisabledReason) {
  t.Field("button", &DisabledReason::button).Field("caption", &DisabledReason::caption);
}

DisabledReason* DisabledReason::On(eng::Button& button, std::function<std::string()> reason, float below) {
  eng::SceneObject& o = button.gameObject();
  auto* d = o.AddComponent<DisabledReason>();
  d->button = eng::Ref<eng::Button>(&button);
  d->reason = std::move(reason);
  // The caption is made a sibling of the button so that the button's own anchor and position apply
  // to it; a button without a parent carries the caption itself.
  eng::SceneObject* parent = o.transform().parent() ? &o.transform().parent()->gameObject() : &o;
  glm::vec2 at{0.f, 0.f};
  glm::vec2 anchor{0.5f, 0.5f};
  if (auto* rect = o.GetComponent<eng::RectTransform>()) {
    // Canvas y grows upwards: a button at y 300 with `below` 110 puts the caption at 190.
    at = rect->anchoredPosition - glm::vec2(0.f, below);
    anchor = rect->anchorMin;
  }
  eng::Text* caption = UiBuilder::Label(o.name() + "Why", parent, anchor, at, {1100.f, 60.f}, "", 36.f,
                                        UiBuilder::Color(0xC0392B), eng::TextAnchor::MiddleCenter, true);
  caption->gameObject().SetActive(false);
  d->caption = eng::Ref<eng::Text>(caption);
  return d;
}

void DisabledReason::Update() {
  const std::string why = reason ? reason() : std::string();
  if (button) button->interactable = why.empty();
  if (!caption) return;
  if (caption->text != why) caption->text = why;
  if (caption->gameObject().activeSelf() != !why.empty()) caption->gameObject().SetActive(!why.empty());
}

}  // namespace game
