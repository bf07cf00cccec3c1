/*
 * Describes a ball to the physics world, scaled by its object.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(SphereCollider) { t.Base<Collider>().Field("radius", &SphereCollider::radius); }

SphereCollider::~SphereCollider() = default;

Collider::ShapeKey SphereCollider::Key() const {
  ShapeKey k;
  k.type = static_cast<int>(ShapeType::Sphere);
  k.radius = radius;
  return k;
}

// Scale (1, -3, 2) turns radius 0.5 into 1.5, while center keeps the sign: (0, 1, 0) becomes (0,
// -3, 0).
bool SphereCollider::BuildShape(const glm::vec3& scale, ShapeDesc& out) const {
  const glm::vec3 s = glm::abs(scale);
  out = ShapeDesc{};
  out.type = ShapeType::Sphere;
  out.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
  out.center = center * scale;
  return true;
}

}  // namespace eng
