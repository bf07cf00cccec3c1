#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// A wheel of a traffic car: turns about its own axes while the traffic's
// shared flag (StopAI::RotateTyre) says the cars move.
class RotateTyre : public eng::Component {
 public:
  glm::vec3 rotation{0.f};  // degrees per second about the object's own x, y and z

  void Update() override;
};

}  // namespace game
