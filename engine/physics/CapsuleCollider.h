#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule around `center`: `height` end to end (caps included) along the
// object's X (direction 0), Y (1, the default) or Z (2) axis.
class CapsuleCollider : public Collider {
 public:
  ~CapsuleCollider() override;
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ShapeKey Key() const override;
  bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const override;
};

}  // namespace eng
