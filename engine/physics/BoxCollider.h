#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box of `size` (object space, before scale) around `center`.
class BoxCollider : public Collider {
 public:
  ~BoxCollider() override;
  glm::vec3 size{1.f};

  ShapeKey Key() const override;
  bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const override;
};

}  // namespace eng
