#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/kit/CarStyle.h"

namespace eng {
class MeshRenderer;
}  // namespace eng

namespace game {

class WheelVisual;

// What a car model is, on its root: the style, the paint, the sizes the
// vehicle package needs to fit a raycast vehicle, and its wheels.
class CarBody : public eng::Component {
 public:
  CarStyle style = CarStyle::Sedan;
  glm::vec3 paint{1.f};
  float length = 4.5f;
  float width = 1.8f;
  float height = 1.45f;
  float wheelbase = 2.7f;
  float wheelRadius = 0.34f;
  std::vector<eng::Ref<WheelVisual>> wheels;  // front left, front right, rear left, rear right(, second rear pair)
  eng::Ref<eng::MeshRenderer> paintRenderer;

  void SetPaint(glm::vec3 color);
};

}  // namespace game
