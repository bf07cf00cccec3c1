#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// Something drawn in a UI rect. A raycast target takes pointer hits: it is
// what a tap lands on (and what blocks the taps to whatever lies below it).
class Graphic : public Component {
 public:
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA 0..1
  bool raycastTarget = true;

  // The colour to draw with: `color` times the tint a Selectable applies
  // for its state (hover, pressed, disabled).
  glm::vec4 drawColor() const { return color * tint_; }
  void SetTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 tint() const { return tint_; }

 private:
  glm::vec4 tint_{1.f};
};

}  // namespace eng
