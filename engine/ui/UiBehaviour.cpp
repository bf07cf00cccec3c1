/*
 * Divides a pixel movement by the root canvas's scale, or by 1 outside a canvas, and flips y: at
 * scale 2, (10, 6) gives (5, -3).
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REFLECTION(UiBehaviour) {}

glm::vec2 UiBehaviour::ScreenDeltaToCanvas(glm::vec2 px) const {
  const Canvas* c = Canvas::RootOf(gameObject());
  const float s = c ? c->scaleFactor() : 1.f;
  return {px.x / s, -px.y / s};
}

}  // namespace eng
