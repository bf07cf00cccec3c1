/*
 * Turns the box's fields into a comparison key and a scaled box shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(BoxCollider) { t.Base<Collider>().Field("size", &BoxCollider::size); }

BoxCollider::~BoxCollider() = default;

Collider::ShapeKey BoxCollider::Key() const {
  ShapeKey k;
  k.type = static_cast<int>(ShapeType::Box);
  k.size = size;
  return k;
}

bool BoxCollider::BuildShape(const glm::vec3& scale, ShapeDesc& out) const {
  out = ShapeDesc{};
  out.type = ShapeType::Box;
  // Half extents stay positive under mirroring: size (2, 1, 1) at scale (-1, 3, 1) gives (1, 1.5,
  // 0.5).
  out.halfExtents = glm::abs(size * scale) * 0.5f;
  out.center = center * scale;
  return true;
}

}  // namespace eng
