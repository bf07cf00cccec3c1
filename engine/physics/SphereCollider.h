#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A ball of `radius` around `center`; the largest axis of the scale scales it.
class SphereCollider : public Collider {
 public:
  ~SphereCollider() override;
  float radius = 0.5f;

  ShapeKey Key() const override;
  bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const override;
};

}  // namespace eng
