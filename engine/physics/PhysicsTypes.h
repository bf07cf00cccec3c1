#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Plain data shared by the physics world and the components that wrap it.
// No Bullet types here: the world keeps those in its .cpp.
namespace eng {

// A body in a PhysicsWorld. Slots are reused, so a handle carries the slot's
// generation: a handle to a destroyed body never reaches its successor.
struct BodyHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = no body

  bool IsValid() const { return generation != 0; }
  explicit operator bool() const { return IsValid(); }
  friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

// A raycast vehicle riding on one body of the world.
struct VehicleHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsValid() const { return generation != 0; }
  explicit operator bool() const { return IsValid(); }
  friend bool operator==(const VehicleHandle&, const VehicleHandle&) = default;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// One collider of a body, placed at a local offset from the body's origin.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.f;           // Capsule: total height along local Y, caps included
  // Mesh: a triangle soup in the body's local space. A static body keeps it
  // concave; a kinematic body too; a dynamic body or a trigger gets its convex
  // hull. The form is chosen when the shape is added.
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;

  glm::vec3 center{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool isTrigger = false;
  float friction = 0.5f;
  float restitution = 0.f;

  void* user = nullptr;
  std::uint64_t userId = 0;
};

// Everything needed to create a body. mass 0 and not kinematic = static.
struct BodyDesc {
  std::vector<ShapeDesc> shapes;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  float mass = 0.f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.f;          // velocity *= max(0, 1 - drag * dt) each step
  float angularDrag = 0.05f;
  glm::bvec3 freezePosition{false};  // per world axis
  glm::bvec3 freezeRotation{false};  // per world axis
  // Centre of mass relative to the body's origin, in body space. Lowering it
  // is how a car stays on its wheels.
  glm::vec3 centerOfMass{0.f};
  int layer = 0;  // 0..31
  bool enabled = true;

  void* user = nullptr;
  std::uint64_t userId = 0;
};

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, now
  VelocityChange,  // m/s, now, whatever the mass
};

struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
  BodyHandle body;
  int shape = -1;  // index of the body's shape that was hit, when known
  void* user = nullptr;
  std::uint64_t userId = 0;
};

// Result of sweeping a shape through the world.
struct SweepHit {
  float fraction = 1.f;  // of the way from start to end where the shape first touches
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // on the obstacle, pointing back at the swept shape
  BodyHandle body;
};

// How far a shape sits inside another body, and which way pushes it out.
struct Penetration {
  glm::vec3 normal{0.f};  // out of the obstacle
  float depth = 0.f;      // > 0 when overlapping
  BodyHandle body;
};

// Where a vehicle's wheel is this step, for drawing it.
struct WheelState {
  glm::vec3 position{0.f};                 // wheel centre, world space
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // chassis * steer (about Y) * spin (about X)
  float steerAngle = 0.f;                  // radians, positive = to the left
  float spinAngle = 0.f;                   // radians rolled so far
  float suspensionLength = 0.f;            // m
  bool grounded = false;
};

enum class PhysicsEventType { TriggerEnter, TriggerExit, CollisionEnter };

// One participant of an event, with the user data the scene layer attached,
// copied so it stays meaningful after the body is gone.
struct PhysicsEventSide {
  BodyHandle body;
  int shape = -1;
  void* bodyUser = nullptr;
  std::uint64_t bodyUserId = 0;
  void* shapeUser = nullptr;
  std::uint64_t shapeUserId = 0;
};

// Trigger events: `a` is the trigger (its shape is the trigger shape), `b` the
// body that entered or left (its shape: the one that touched first).
// Collision events: `a` and `b` are the two bodies; `point` the contact point,
// `normal` on b pointing towards a, `relativeVelocity` = velocity of a minus
// velocity of b just before they met.
struct PhysicsEvent {
  PhysicsEventType type = PhysicsEventType::TriggerEnter;
  PhysicsEventSide a;
  PhysicsEventSide b;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  glm::vec3 relativeVelocity{0.f};
};

}  // namespace eng
