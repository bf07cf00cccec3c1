#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

// Which motions the simulation leaves alone, per world axis (bit flags).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag) && static_cast<int>(flag) != 0;
}

// A simulated body. Its colliders are those on its object and below (down to
// the next Rigidbody). A dynamic body moves its transform after each physics
// step; a kinematic one follows its transform (code, animation, a traffic
// path) and pushes dynamic bodies on the way. Moving the transform of a
// dynamic body by code teleports it.
//
// The fields may be changed at any time; they reach the simulation before the
// next step (or before any call below). The body exists from Awake on, or from
// the first call of handle(), whichever comes first.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // a copy starts without a body
  ~Rigidbody() override;

  float mass = 1.f;           // kg
  float drag = 0.f;           // velocity *= max(0, 1 - drag * dt) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  glm::vec3 centerOfMass{0.f};  // in the object's space

  // The body in PhysicsSystem::Instance().world().
  BodyHandle handle() const;

  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // rad/s, world space
  void SetAngularVelocity(glm::vec3 w);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Moves a kinematic body there in the next step, pushing what is in the
  // way; a dynamic body is placed there.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);
  // The simulated pose (the transform shows it after each step).
  glm::vec3 position() const;
  glm::quat rotation() const;
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  struct Slot {
    int index = -1;
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  mutable Slot slot_;
};

}  // namespace eng
