/*
 * Describes a capsule along one of the object's axes as a Y capsule plus a rotation, with the
 * scale already applied.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(CapsuleCollider) {
  t.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

CapsuleCollider::~CapsuleCollider() = default;

Collider::ShapeKey CapsuleCollider::Key() const {
  ShapeKey k;
  k.type = static_cast<int>(ShapeType::Capsule);
  k.radius = radius;
  k.height = height;
  k.direction = direction;
  return k;
}

bool CapsuleCollider::BuildShape(const glm::vec3& scale, ShapeDesc& out) const {
  const glm::vec3 s = glm::abs(scale);
  // Keeps the index into s valid: a direction of 5 acts as 2.
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  // The section has to stay round, so the larger of the two crosswise scales sets the radius.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  out = ShapeDesc{};
  out.type = ShapeType::Capsule;
  out.radius = std::fabs(radius) * across;
  // The total can't be shorter than the two caps. Radius 0.5, height 2 and direction 1 at scale
  // (2, 1, 3) give radius 1.5, and the height of 2 rises to 3: a sphere.
  out.height = std::max(std::fabs(height) * along, 2.f * out.radius);
  out.center = center * scale;
  // The world's capsules stand along Y: lay it along X or Z.
  if (axis == 0) out.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
  if (axis == 2) out.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
  return true;
}

}  // namespace eng
