#pragma once
#include <glm/glm.hpp>

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// What OnCollisionEnter tells one side about the other. Valid during the
// call only (hold Refs, not the pointers, across frames).
struct Collision {
  Collider* collider = nullptr;    // the other side's collider
  Rigidbody* rigidbody = nullptr;  // its body, when it has one
  // The other side's velocity minus this side's, just before they met (m/s).
  glm::vec3 relativeVelocity{0.f};
  glm::vec3 point{0.f};   // world space
  glm::vec3 normal{0.f};  // on the other side, pointing towards this one

  // The other collider's object (its tag and layer: gameObject().tag()).
  SceneObject& gameObject() const;
  // The other side's body object when it has a Rigidbody, else the collider's.
  Transform& transform() const;
};

}  // namespace eng
