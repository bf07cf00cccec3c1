/*
 * Builds the buttons, full-screen pages and titled cards of the mode screens on top of UiBuilder.
 * Pages and cards come back as inactive scene objects, so the caller can add children to them and
 * must activate them to show them.
 */
#include "game/modes/ModePanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"

namespace game {

eng::Button* ModePanels::ControllerButton(eng::SceneObject* controller, const std::string& component,
                                          eng::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                          glm::vec2 pos, glm::vec2 size, const std::string& label, glm::vec4 colour,
                                          const std::string& op, eng::Value arg) {
  eng::Button* b = UiBuilder::Button(name, parent, anchor, pos, size, label, colour, ModePalette::kWhite);
  // The click is bound by component and operation name, so both strings must match what the
  // component registers through reflection.
  if (!op.empty()) b->onClick.AddBinding(controller, component, op, std::move(arg));
  return b;
}

eng::SceneObject* ModePanels::Page(const std::string& name, eng::SceneObject* parent, glm::vec4 colour) {
  // The size given here is only a start, since the stretch below fits the page to its parent.
  eng::Image* img = UiBuilder::Panel(name, parent, ModePalette::kCentre, {0.f, 0.f}, {1920.f, 1080.f}, colour);
  eng::RectTransform::Of(img->gameObject())->StretchToParent();  // the whole screen at any aspect
  img->gameObject().SetActive(false);
  return &img->gameObject();
}

eng::SceneObject* ModePanels::Card(const std::string& name, eng::SceneObject* parent, const std::string& title,
                                   glm::vec2 size) {
  eng::Image* card = UiBuilder::Panel(name, parent, ModePalette::kCentre, {0.f, 0.f}, size, ModePalette::kCard, 30.f,
                                      "rounded");
  eng::SceneObject* o = &card->gameObject();
  // The title hangs from the card's top edge and is 80 units narrower than the card: 1020 on the
  // default width of 1100. Being bold by markup, it should not contain tags of its own.
  UiBuilder::Label("Title", o, {0.5f, 1.f}, {0.f, -70.f}, {size.x - 80.f, 100.f}, "<b>" + title + "</b>", 64.f,
                   ModePalette::kAmber);
  o->SetActive(false);
  return o;
}

}  // namespace game
