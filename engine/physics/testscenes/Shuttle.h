#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// Moves its object by code, back and forth between two points at a steady
// speed each physics step: a kinematic mover, as traffic is.
class Shuttle : public Component {
 public:
  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
  float speed = 4.f;  // m/s

  void FixedUpdate() override;

 private:
  float along_ = 0.f;  // 0..1 of the way from `from` to `to`
  bool back_ = false;
};

}  // namespace eng
