#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// A turntable prop: turns its object steadily, `rotaion` degrees per second
// about each of its own axes (game time).
class BaseRotate : public eng::Component {
 public:
  glm::vec3 rotaion{0.f, 10.f, 0.f};

  void Update() override;
};

}  // namespace game
