#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Rigidbody;

// The base of every collider: a shape at `center` (object space) that is
// solid, or a trigger volume that reports what enters and leaves it. A
// collider on an object with a Rigidbody, or below one, is a shape of that
// body (the nearest Rigidbody up the hierarchy); otherwise it is a static body
// of its own that code may still move through its transform.
//
// Switching the collider off (the component or its object) takes it out of
// the world; whatever it was inside of, or held, gets its exit. Fields may be
// changed at any time: the shape is rebuilt before the next physics step.
//
// For the nav-mesh bake: `walkable` ground is baked as surface people walk
// on; a `navObstacle` is filled solid (a building), so paths go round it.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);  // a copy starts outside the world
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.f};
  bool walkable = false;
  bool navObstacle = false;

  // The world-space box around the collider as it is placed now.
  Bounds bounds() const;
  // The Rigidbody this collider is a shape of, or null (a static collider).
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // What the shape is made of, compared step to step to see a field change.
  struct ShapeKey {
    int type = 0;
    glm::vec3 size{0.f};
    float radius = 0.f, height = 0.f;
    int direction = 0;
    const void* mesh = nullptr;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey Key() const = 0;
  // The shape in this object's space, `scale` (the object's lossy scale)
  // applied, `center` included. False when there is nothing to build (an
  // empty mesh).
  virtual bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const = 0;
  // A collider that keeps a body of its own outside the compound rules (the
  // on-foot character's capsule).
  virtual bool OwnsBody() const { return false; }

 private:
  friend class PhysicsSystem;
  // Where the physics system keeps this collider's state; a copy starts unlisted.
  struct Slot {
    int index = -1;
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  Slot slot_;
};

}  // namespace eng
