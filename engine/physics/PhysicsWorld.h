#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/VehicleTuning.h"

namespace eng {

// The rigid-body world under the scene graph (Bullet inside, plain handles
// outside). Components such as Rigidbody, the colliders, CarController and the
// on-foot character wrap this API; they map events back to themselves through
// the user pointer / id given to each body and shape.
//
// Stepping: the frame loop calls Step(dt) with the fixed step (0.02 s). Each
// Step is exactly one simulation step of dt. After it, DrainEvents() hands over
// what happened:
//  - TriggerEnter / TriggerExit: once per (trigger shape, other body) pair, in
//    the step the overlap starts / ends. A trigger on a body with mass 0 (or a
//    body with only trigger shapes and mass 0) is a static ghost; it still sees
//    kinematic bodies move through it. Triggers never see other triggers.
//  - CollisionEnter: once per pair of bodies when they start touching, when at
//    least one of them is dynamic.
//  Removal rule: destroying or disabling a body that is inside a trigger (or a
//  trigger body that holds others), or removing / disabling a trigger shape,
//  queues the exit right away, so it comes out with the next drain. Removing a
//  solid shape re-evaluates its body in the next step: it exits there if no
//  other shape of it still overlaps.
//
// Bodies: mass 0 and not kinematic = static. Drag is ours, applied before each
// step as velocity *= max(0, 1 - drag * dt); Bullet's own damping is off.
// Freeze flags are per world axis. Calls on a destroyed body do nothing and
// return defaults (logged once).
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World -------------------------------------------------------------
  void SetGravity(const glm::vec3& g);
  glm::vec3 Gravity() const;
  void Step(float dt);
  // Moves the events gathered since the last drain into `out` (cleared first).
  void DrainEvents(std::vector<PhysicsEvent>& out);
  std::vector<PhysicsEvent> DrainEvents();

  // --- Layers (0..31): all pairs collide until told otherwise -----------
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  std::uint32_t LayerCollisionMask(int layer) const;  // bit i = collides with layer i

  // --- Bodies --------------------------------------------------------------
  BodyHandle CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyHandle body);
  bool IsAlive(BodyHandle body) const;
  std::size_t BodyCount() const;

  // Shapes are numbered in the order they were added (BodyDesc first); the
  // number of a removed shape is not reused.
  int AddShape(BodyHandle body, const ShapeDesc& shape);
  void RemoveShape(BodyHandle body, int shape);
  void SetShapeEnabled(BodyHandle body, int shape, bool enabled);
  bool IsShapeEnabled(BodyHandle body, int shape) const;
  void* ShapeUser(BodyHandle body, int shape) const;
  std::uint64_t ShapeUserId(BodyHandle body, int shape) const;

  // A disabled body is out of the world: no collisions, triggers or rays.
  void SetEnabled(BodyHandle body, bool enabled);
  bool IsEnabled(BodyHandle body) const;

  // Teleport: moves the body and its colliders now, keeps its velocity.
  void SetPose(BodyHandle body, const glm::vec3& position, const glm::quat& rotation);
  // Kinematic motion: the body arrives there in the next step with the
  // velocity that takes it there, so it pushes dynamic bodies on the way.
  void MoveKinematic(BodyHandle body, const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 Position(BodyHandle body) const;
  glm::quat Rotation(BodyHandle body) const;

  void SetMass(BodyHandle body, float mass);
  float Mass(BodyHandle body) const;
  void SetKinematic(BodyHandle body, bool kinematic);
  bool IsKinematic(BodyHandle body) const;
  void SetUseGravity(BodyHandle body, bool useGravity);
  bool UsesGravity(BodyHandle body) const;
  void SetDrag(BodyHandle body, float drag);
  float Drag(BodyHandle body) const;
  void SetAngularDrag(BodyHandle body, float angularDrag);
  float AngularDrag(BodyHandle body) const;
  void SetFreeze(BodyHandle body, const glm::bvec3& position, const glm::bvec3& rotation);
  void SetCenterOfMass(BodyHandle body, const glm::vec3& local);
  glm::vec3 CenterOfMass(BodyHandle body) const;
  void SetLayer(BodyHandle body, int layer);
  int Layer(BodyHandle body) const;
  void SetUser(BodyHandle body, void* user, std::uint64_t userId);
  void* User(BodyHandle body) const;
  std::uint64_t UserId(BodyHandle body) const;

  glm::vec3 LinearVelocity(BodyHandle body) const;
  void SetLinearVelocity(BodyHandle body, const glm::vec3& v);
  glm::vec3 AngularVelocity(BodyHandle body) const;  // rad/s, world space
  void SetAngularVelocity(BodyHandle body, const glm::vec3& w);
  void AddForce(BodyHandle body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyHandle body, const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(BodyHandle body, const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void Sleep(BodyHandle body);
  void WakeUp(BodyHandle body);
  bool IsSleeping(BodyHandle body) const;

  // --- Queries (disabled bodies and, unless asked, triggers are not seen) ---
  std::optional<RaycastHit> Raycast(const glm::vec3& from, const glm::vec3& dir, float maxDist,
                                    std::uint32_t layerMask = ~0u, bool hitTriggers = false,
                                    BodyHandle ignore = {}) const;
  // Sweeps an upright capsule (centre positions) from `from` to `to`. Hits the
  // motion only grazes or leaves are not blocking and are skipped.
  bool SweepCapsule(const glm::vec3& from, const glm::vec3& to, float radius, float height,
                    std::uint32_t layerMask, BodyHandle ignore, SweepHit& hit) const;
  // Sweeps a sphere from `from` to `to`; with `staticOnly` it sees only the
  // static world (buildings, ground), not cars or people.
  bool SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t layerMask, BodyHandle ignore,
                   bool staticOnly, SweepHit& hit) const;
  // Solid bodies an upright capsule at `center` overlaps, with the way out of each.
  int CapsulePenetrations(const glm::vec3& center, float radius, float height, std::uint32_t layerMask,
                          BodyHandle ignore, std::vector<Penetration>& out) const;

  // --- Raycast vehicles ----------------------------------------------------
  // Puts four wheels under a dynamic body and takes over its mass and centre of
  // mass from the tuning. Wheels 0,1 are the front axle, 2,3 the rear one.
  VehicleHandle CreateVehicle(BodyHandle chassis, const VehicleTuning& tuning);
  void DestroyVehicle(VehicleHandle vehicle);
  bool IsAlive(VehicleHandle vehicle) const;
  BodyHandle VehicleBody(VehicleHandle vehicle) const;
  void SetVehicleTuning(VehicleHandle vehicle, const VehicleTuning& tuning);
  VehicleTuning GetVehicleTuning(VehicleHandle vehicle) const;
  // The driver's controls, held until changed; mapped each step through the
  // tuning (force falling to zero at top speed, steering angle falling with speed).
  void SetVehicleInput(VehicleHandle vehicle, const VehicleInput& input);
  // Direct control of one wheel (newtons, newtons, radians, + = left); the
  // vehicle follows these instead of its input until SetVehicleInput is called.
  void SetWheelControls(VehicleHandle vehicle, int wheel, float engineForce, float brakeForce, float steer);
  float VehicleSpeedKmh(VehicleHandle vehicle) const;  // signed: + forward
  glm::vec3 VehicleForward(VehicleHandle vehicle) const;
  int WheelCount(VehicleHandle vehicle) const;
  WheelState Wheel(VehicleHandle vehicle, int wheel) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
