#include "engine/ui/UiBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REFLECT(UiBehaviour) {}

// Out of line: keeps the vtable, and so the registration above, in this object file.
UiBehaviour::~UiBehaviour() = default;

glm::vec2 UiBehaviour::ScreenDeltaToCanvas(glm::vec2 px) const {
  const Canvas* c = Canvas::RootOf(gameObject());
  const float s = c ? c->scaleFactor() : 1.f;
  return {px.x / s, -px.y / s};
}

}  // namespace eng
