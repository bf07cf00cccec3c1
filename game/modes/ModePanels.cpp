#include "game/modes/ModePanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiBuilder.h"

namespace game {

eng::Button* ModePanels::ControllerButton(eng::SceneObject* controller, const std::string& component,
                                          eng::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                          glm::vec2 pos, glm::vec2 size, const std::string& label, glm::vec4 colour,
                                          const std::string& op, eng::Value arg) {
  eng::Button* b = UiBuilder::Button(name, parent, anchor, pos, size, label, colour, ModePalette::kWhite);
  if (!op.empty()) b->onClick.AddBinding(controller, component, op, std::move(arg));
  return b;
}

eng::SceneObject* ModePanels::Page(const std::string& name, eng::SceneObject* parent, glm::vec4 colour) {
  eng::Image* img = UiBuilder::Panel(name, parent, ModePalette::kCentre, {0.f, 0.f}, {1920.f, 1080.f}, colour);
  eng::RectTransform::Of(img->gameObject())->StretchToParent();  // the whole screen at any aspect
  img->gameObject().SetActive(false);
  return &img->gameObject();
}

}  // namespace game
