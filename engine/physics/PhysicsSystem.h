#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class CharacterMotor;
class Collider;
class PhysicsWorld;
class Rigidbody;
class SceneObject;

// The scene graph's side of the physics world: keeps the bodies of Rigidbody
// and collider components in step with their transforms and fields, runs the
// world, and hands its events to components.
//
// Each physics step (after the physics-step hooks):
//   1. colliders waiting for a body get one (a shape of the nearest Rigidbody
//      up the hierarchy, else a static body); changed fields and moved
//      transforms reach the world (a kinematic body moves there through the
//      step, anything else is placed there);
//   2. the world steps;
//   3. dynamic bodies write their pose to their transforms;
//   4. trigger enter / exit and collision enter go to every component of
//      both objects (and of the Rigidbody's object when a collider sits below
//      it), on objects active in a live scene, in the order they happened.
// Exits caused by switching something off come out in the next step; those
// of a collider being destroyed at once, while the other side can still be
// told which collider left.
class PhysicsSystem : public EngineSystem {
 public:
  // The one system (never freed, so components may outlive any static order).
  static PhysicsSystem& Instance();

  PhysicsWorld& world();

  const char* SystemName() const override { return "PhysicsSystem"; }
  void FixedStep(float dt) override;
  void SceneWillUnload(Scene& scene) override;

  // Step 1 above, now: queries (raycasts) and handle() call it so they see
  // the scene as it is.
  void SyncTransforms();

  // --- Looking things up ------------------------------------------------------
  // The body an object moves with: its (or its nearest parent's) Rigidbody,
  // its character capsule, else its first collider's own body.
  BodyHandle BodyOf(const SceneObject& object) const;
  // The collider behind a body's shape (shape -1: the body's first collider).
  Collider* ColliderOf(BodyHandle body, int shape = -1) const;
  Rigidbody* RigidbodyOf(BodyHandle body) const;
  // Whether components were told that `visitor` entered `trigger` and not yet
  // that it left.
  bool IsInside(const Collider& trigger, BodyHandle visitor) const;

  struct Stats {
    int rigidbodies = 0;
    int colliders = 0;
    int staticBodies = 0;
    std::uint64_t triggerEnters = 0, triggerExits = 0, collisionEnters = 0;  // delivered so far
  };
  Stats stats() const;

  struct Impl;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class CharacterMotor;
  PhysicsSystem();
  ~PhysicsSystem() override;
  // The character's capsule: a body its collider runs itself. Gives the id to
  // put on the body and its shape, so events name the collider.
  std::uint64_t LinkOwnBody(Collider& collider, BodyHandle body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
