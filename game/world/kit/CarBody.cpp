/*
 * Publishes a car model's sizes, paint and wheel references to reflection and recolours its body.
 */
#include "game/world/kit/CarBody.h"

#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/WheelVisual.h"

namespace game {

ENG_REFLECTION(CarBody) {
  t.Field("style", &CarBody::style)
      .Field("paint", &CarBody::paint)
      .Field("length", &CarBody::length)
      .Field("width", &CarBody::width)
      .Field("height", &CarBody::height)
      .Field("wheelbase", &CarBody::wheelbase)
      .Field("wheelRadius", &CarBody::wheelRadius)
      .Field("wheels", &CarBody::wheels)
      .Field("paintRenderer", &CarBody::paintRenderer);
}

// The colour is stored first, so `paint` stays current even when no renderer is attached; the
// alpha is fixed at 1.
void CarBody::SetPaint(glm::vec3 color) {
  paint = color;
  if (eng::MeshRenderer* r = paintRenderer.get()) r->color = glm::vec4(color, 1.f);
}

}  // namespace game
