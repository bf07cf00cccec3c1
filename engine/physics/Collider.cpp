/*
 * Works out a collider's world box from the shape its fields describe now, without asking the
 * physics world. LocalHalf boxes the shape in object space, and bounds() then applies the object's
 * rotation and position.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REFLECTION(Collider) {
  t.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("walkable", &Collider::walkable)
      .Field("navObstacle", &Collider::navObstacle)
      .Property("attachedRigidbody", [](Collider& c) { return Value(static_cast<Component*>(c.attachedRigidbody())); });
}

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      center(other.center),
      walkable(other.walkable),
      navObstacle(other.navObstacle) {}

namespace {

// Half size of a shape's box in the space the shape is given in, about its centre.
glm::vec3 LocalHalf(const ShapeDesc& s, glm::vec3& mid) {
  mid = s.center;
  const glm::mat3 r = glm::mat3_cast(s.rotation);
  // With absolute entries the matrix gives the box around a rotated box: half size (2, 1, 1)
  // turned 90 degrees about Z becomes (1, 2, 1).
  const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
  switch (s.type) {
    case ShapeType::Box: return a * s.halfExtents;
    case ShapeType::Sphere: return glm::vec3(s.radius);
    case ShapeType::Capsule: {
      const float half = std::max(0.f, s.height * 0.5f - s.radius);
      // The straight part runs along the rotated Y axis, and the round caps add the radius on each
      // axis.
      return glm::abs(r[1]) * half + glm::vec3(s.radius);
    }
    case ShapeType::Mesh: {
      if (s.vertices.empty()) return glm::vec3(0.f);
      glm::vec3 lo = s.vertices[0], hi = s.vertices[0];
      for (const auto& v : s.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
      const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
      // Vertices need not be centred on the shape's origin, so the middle of their box is rotated
      // in as well.
      mid = s.center + s.rotation * c;
      return a * h;
    }
  }
  return glm::vec3(0.f);
}

}  // namespace

Bounds Collider::bounds() const {
  const Transform& t = transform();
  ShapeDesc s;
  // With nothing to build, the result is a zero-size box at the object's position.
  if (!BuildShape(t.lossyScale(), s)) return Bounds(t.position(), glm::vec3(0.f));
  glm::vec3 mid;
  const glm::vec3 half = LocalHalf(s, mid);
  const glm::quat q = t.rotation();
  const glm::mat3 r = glm::mat3_cast(q);
  const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
  // Scale is already in the shape. A cube of size 1 yawed by 45 degrees comes out about 1.41 wide
  // in x and z.
  return Bounds(t.position() + q * mid, 2.f * (a * half));
}

}  // namespace eng
