/*
 * Runs Bullet rigid bodies, trigger volumes, raycast vehicles and shape queries behind handles
 * that carry a generation. The wanted settings sit in the body and shape records; a change that
 * affects what Bullet derives from them goes through Rebuild, which takes the body out of the
 * world, works out compound, inertia and flags again, and puts it back. A step feeds the vehicles,
 * applies drag, advances Bullet by one dt, moves the triggers after their bodies and turns
 * contacts into events that queue up until DrainEvents. Bullet objects lead back to their record
 * through a slot number in their user index, so slots are reused but never erased. Origin poses
 * and centre-of-mass poses differ throughout, and the offset has to be read before it is changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/VehicleDrive.h"

namespace eng {
namespace {

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// glm's constructor takes w first and Bullet's takes it last, so the arguments change places in
// both directions.
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform MakeTransform(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Every collision object we own carries this in its third user index; the
// first holds the body slot, the second the shape number for a trigger (-1 for
// a body's solid compound).
constexpr int kOurTag = 0x5043;
constexpr float kTouchDistance = 0.01f;  // contact distance at which two bodies count as touching
// What Layer gives for a dead handle; it lies outside 0..31, so it can't be mistaken for a real
// layer.
constexpr int kNoLayer = -1;

// Has to hold before the user index is used as a slot number: an untagged object, such as the
// probe in CapsulePenetrations, has no slot.
bool IsOurs(const btCollisionObject* o) { return o && o->getUserIndex3() == kOurTag; }
bool IsTriggerObject(const btCollisionObject* o) { return o->getUserIndex2() >= 0; }

// Serves as a weight when ComputeInertia divides a body's mass among its shapes, so only the
// ratios matter. A mesh counts as its bounding box, which is rough but needs no closed surface.
float ShapeVolume(const ShapeDesc& s) {
  constexpr float kPi = 3.14159265f;
  switch (s.type) {
    case ShapeType::Box: return 8.f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ShapeType::Sphere: return 4.f / 3.f * kPi * s.radius * s.radius * s.radius;
    case ShapeType::Capsule: {
      // Height includes both caps: height 2 and radius 0.5 leave a cylinder of length 1. A capsule
      // lower than its diameter gets 0 and counts as a ball.
      float cyl = std::max(0.f, s.height - 2.f * s.radius);
      return kPi * s.radius * s.radius * cyl + 4.f / 3.f * kPi * s.radius * s.radius * s.radius;
    }
    case ShapeType::Mesh: {
      if (s.vertices.empty()) return 0.f;
      glm::vec3 lo = s.vertices[0], hi = s.vertices[0];
      for (const auto& v : s.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
      glm::vec3 e = hi - lo;
      return e.x * e.y * e.z;
    }
  }
  return 0.f;
}

// One collider of a body. Its place in BodyRec::shapes is the shape number that callers and events
// use, so a removed shape is only marked and the numbers after it stay put. The record owns the
// copied description, and a concave mesh reads its vertices and indices straight out of it, so
// those vectors must not change once the shape is built.
struct ShapeRec {
  ShapeDesc desc;
  bool removed = false;
  bool enabled = true;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;  // backs a concave mesh (points into desc)
  std::unique_ptr<btCollisionObject> trigger;             // trigger shapes live as their own object
  bool triggerInWorld = false;

  // Relative to the body's origin, not to its centre of mass; Rebuild adds that shift for solid
  // shapes.
  btTransform Local() const { return MakeTransform(desc.center, desc.rotation); }
  // `shape` is null when MakeShape turned a mesh down; such a record keeps its number but takes no
  // part in anything.
  bool Solid() const { return !removed && enabled && !desc.isTrigger && shape; }
  bool ActiveTrigger() const { return !removed && enabled && desc.isTrigger && trigger; }
};

// One body slot. The generation starts at 1 because 0 in a handle means no body. While the slot is
// dead `rb` is null, so the record may only be reached through a checked handle or an index known
// to be alive.
struct BodyRec {
  std::uint32_t generation = 1;
  bool alive = false;
  std::vector<std::unique_ptr<ShapeRec>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;  // always there; it holds the pose. In the world when it has solids or is dynamic.
  // Triggers, disabled and removed shapes leave gaps: with shape 0 a trigger and shapes 1 and 2
  // solid boxes, this holds {1, 2}.
  std::vector<int> childShape;      // compound child -> shape number
  bool rbInWorld = false;

  float mass = 0.f;
  bool kinematic = false;
  bool useGravity = true;
  float drag = 0.f, angularDrag = 0.05f;
  glm::bvec3 freezePosition{false}, freezeRotation{false};
  glm::vec3 com{0.f};
  int layer = 0;
  bool enabled = true;
  void* user = nullptr;
  std::uint64_t userId = 0;

  // Taken just before Bullet steps, because by the time contacts are read the solver has already
  // changed the velocity.
  btVector3 preStepVelocity{0, 0, 0};
  // Slot in `vehicles`, or -1. A body carries at most one vehicle.
  int vehicle = -1;

  // Kinematic wins over mass, so a body is exactly one of static, kinematic and dynamic, and a
  // kinematic body can keep a mass for later.
  bool IsStatic() const { return mass <= 0.f && !kinematic; }
  bool IsDynamic() const { return mass > 0.f && !kinematic; }
  int SolidCount() const { return static_cast<int>(childShape.size()); }
  // A static or kinematic body with only triggers needs no rigid body in the world; a dynamic one
  // does even without solids, or it would not fall.
  bool WantsRbInWorld() const { return !childShape.empty() || IsDynamic(); }
  // Turns the child number of a Bullet contact or ray hit into a shape number. With one solid the
  // answer is that solid whatever number comes in, even -1. With childShape {1, 2}, child 1 gives
  // shape 2 and -1 gives -1, for not known.
  int ShapeOfChild(int child) const {
    if (child >= 0 && child < SolidCount()) return childShape[child];
    return SolidCount() == 1 ? childShape[0] : -1;
  }
  // The pose of the body's origin (the rigid body itself sits at the centre of mass).
  btTransform OriginTransform() const {
    // Undoes the shift made in Rebuild. With the centre of mass at (0, -0.3, 0) and no rotation, a
    // rigid body at height 0.7 gives an origin at height 1.
    return rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-com));
  }
};

class WheelRaycaster;

// A vehicle slot, tied to its chassis by slot number. The Bullet vehicle points at both the
// raycaster and the chassis's rigid body, so it must go before either; declaring it after the
// raycaster gives that order on destruction.
struct VehicleRec {
  std::uint32_t generation = 1;
  bool alive = false;
  std::uint32_t body = 0;
  VehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  bool inWorld = false;
  VehicleInput input;
  // The last caller decides: SetWheelControls turns this on, SetVehicleInput turns it off.
  bool manual = false;
  std::array<float, 4> manualEngine{}, manualBrake{}, manualSteer{};
  float steer = 0.f;  // current steering angle before each wheel's factor (rad, + = left)
};

}  // namespace

// Holds the Bullet world and the records behind the handles. Its methods work on records and slot
// numbers that are already checked; the public methods do the checking.
struct PhysicsWorld::Impl {
  // Broadphase pairing: layers, and which kinds of objects may meet at all.
  struct PairFilter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    // Bullet asks when two bounds start to overlap and then keeps the pair, so a change of layer
    // or body kind has no effect on existing pairs until the body is taken out and added again.
    // With this callback set, Bullet's own group and mask test is not used.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  // Order of declaration matters here: the world points at the four objects above it and so has to
  // be destroyed before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  // Records are held by pointer, so a BodyRec reference stays good when a new body makes the
  // vector grow.
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::uint32_t> freeBodies;
  std::size_t liveBodies = 0;
  std::vector<std::unique_ptr<VehicleRec>> vehicles;
  std::vector<std::uint32_t> freeVehicles;
  // Bit b of entry a says whether layers a and b collide. SetLayerCollision writes both
  // directions, so the table stays symmetric and either order may be asked.
  std::array<std::uint32_t, 32> layerMasks;
  // Grows over as many steps as pass before somebody drains it.
  std::vector<PhysicsEvent> events;
  PairTracker pairs;
  glm::vec3 gravity{0.f, -9.81f, 0.f};
  // Limits the message to one per world, so a stale handle used every frame doesn't flood the log.
  // Mutable because the const getters go through Get too.
  mutable bool warnedStale = false;
  mutable bool warnedStaleVehicle = false;

  Impl() {
    layerMasks.fill(~0u);
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);  // static objects update their bounds when moved
  }

  // The world keeps plain pointers to vehicles, bodies and triggers, whose records are freed
  // before the world itself, so all of them come out first.
  ~Impl() {
    for (auto& v : vehicles)
      if (v->alive && v->inWorld) world.removeAction(v->vehicle.get());
    for (auto& b : bodies)
      if (b->alive) RemoveFromWorld(*b);
  }

  // --- lookup -------------------------------------------------------------
  BodyRec* Find(BodyHandle h) const {
    // The quiet lookup, for callers to whom a dead handle is an ordinary answer: IsAlive and the
    // `ignore` argument of queries.
    if (h.generation == 0 || h.index >= bodies.size()) return nullptr;
    BodyRec* b = bodies[h.index].get();
    return (b->alive && b->generation == h.generation) ? b : nullptr;
  }
  // Same lookup for calls that expect a living body. Callers still have to test for null.
  BodyRec* Get(BodyHandle h) const {
    BodyRec* b = Find(h);
    if (!b && !warnedStale) {
      warnedStale = true;
      Debug::EngineLog("PhysicsWorld: call on a body that does not exist (destroyed or never created); ignored");
    }
    return b;
  }
  // Uses the slot's present generation, so it must be called before DestroyBody moves that on. The
  // index is not checked.
  BodyHandle HandleOf(std::uint32_t index) const { return BodyHandle{index, bodies[index]->generation}; }
  BodyRec& Rec(const btCollisionObject* o) const { return *bodies[o->getUserIndex()]; }

  VehicleRec* GetVehicle(VehicleHandle h) const {
    VehicleRec* v = nullptr;
    if (h.generation != 0 && h.index < vehicles.size()) {
      v = vehicles[h.index].get();
      if (!v->alive || v->generation != h.generation) v = nullptr;
    }
    if (!v && !warnedStaleVehicle) {
      warnedStaleVehicle = true;
      Debug::EngineLog("PhysicsWorld: call on a vehicle that does not exist; ignored");
    }
    return v;
  }

  // No range check: a shift by 32 or more is undefined, so layers are held to 0..31 where they are
  // set.
  bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

  // Decides who may meet. The parts of one body never do, nor do two triggers. A trigger needs at
  // least one of the two bodies to be able to move, while two solids need a dynamic one, so a
  // kinematic platform meets a kinematic or static body only through a trigger.
  bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    if (!IsOurs(o0) || !IsOurs(o1)) return true;
    if (o0->getUserIndex() == o1->getUserIndex()) return false;
    const BodyRec& b0 = Rec(o0);
    const BodyRec& b1 = Rec(o1);
    if (!LayersCollide(b0.layer, b1.layer)) return false;
    bool t0 = IsTriggerObject(o0), t1 = IsTriggerObject(o1);
    if (t0 && t1) return false;
    if (t0 || t1) return !(b0.IsStatic() && b1.IsStatic());
    return b0.IsDynamic() || b1.IsDynamic();
  }

  // `ignore` is compared as a single object, which is enough for callers that leave triggers out;
  // Raycast can hit triggers and so compares slots itself.
  bool QueryAccepts(const btCollisionObject* o, std::uint32_t mask, bool triggers, const btCollisionObject* ignore) const {
    if (!IsOurs(o) || o == ignore) return false;
    if (!triggers && IsTriggerObject(o)) return false;
    return (mask >> Rec(o).layer) & 1u;
  }

  PhysicsEventSide Side(std::uint32_t index, int shape) const {
    const BodyRec& b = *bodies[index];
    PhysicsEventSide s;
    s.body = HandleOf(index);
    s.shape = shape;
    s.bodyUser = b.user;
    s.bodyUserId = b.userId;
    // With shape -1, a contact that couldn't be traced to one shape, the shape's user fields stay
    // null and 0.
    if (shape >= 0 && shape < static_cast<int>(b.shapes.size())) {
      s.shapeUser = b.shapes[shape]->desc.user;
      s.shapeUserId = b.shapes[shape]->desc.userId;
    }
    return s;
  }

  // --- shapes -------------------------------------------------------------
  std::unique_ptr<ShapeRec> MakeShape(const BodyRec& b, const ShapeDesc& d) {
    // A record comes back even when the mesh is refused, with `shape` left null, so that the
    // numbers of later shapes don't shift. The caller stamps slot and shape number on the trigger,
    // as neither is known here.
    auto s = std::make_unique<ShapeRec>();
    s->desc = d;
    ShapeDesc& sd = s->desc;
    switch (sd.type) {
      case ShapeType::Box:
        // The small minimum, here and for radii below, keeps zero or negative sizes from making a
        // degenerate shape.
        s->shape = std::make_unique<btBoxShape>(ToBt(glm::max(sd.halfExtents, glm::vec3(1e-3f))));
        break;
      case ShapeType::Sphere: s->shape = std::make_unique<btSphereShape>(std::max(sd.radius, 1e-3f)); break;
      case ShapeType::Capsule: {
        float r = std::max(sd.radius, 1e-3f);
        // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. A
        // height of 0.6 with that radius gives 0, a ball 1 m high.
        s->shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, sd.height - 2.f * r));
        break;
      }
      case ShapeType::Mesh: {
        if (sd.vertices.size() < 3) {
          Debug::EngineLog("PhysicsWorld: mesh shape without triangles; shape ignored");
          break;
        }
        // Bullet's triangle mesh is meant for objects that forces don't move, hence the hull for
        // dynamic bodies. Without a whole triangle in the indices the hull of the vertices is used
        // as well. Reads the body's mass and kinematic flag, so both must be set beforehand.
        bool keepConcave = !sd.isTrigger && !b.IsDynamic() && sd.indices.size() >= 3;
        if (keepConcave) {
          // Drops an incomplete last triangle: 8 indices become 6.
          sd.indices.resize(sd.indices.size() / 3 * 3);
          std::uint32_t maxIndex = 0;
          for (auto i : sd.indices) maxIndex = std::max(maxIndex, i);
          // Bullet follows the indices unchecked, so one too large would make it read past the
          // vertices.
          if (maxIndex >= sd.vertices.size()) {
            Debug::EngineLog("PhysicsWorld: mesh shape index out of range; shape ignored");
            break;
          }
          // Holds plain pointers into the record's own copy of the mesh, not into the caller's
          // description, which may be gone right after this call.
          btIndexedMesh part;
          part.m_numTriangles = static_cast<int>(sd.indices.size() / 3);
          part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(sd.indices.data());
          part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
          part.m_numVertices = static_cast<int>(sd.vertices.size());
          part.m_vertexBase = reinterpret_cast<const unsigned char*>(sd.vertices.data());
          part.m_vertexStride = sizeof(glm::vec3);
          part.m_indexType = PHY_INTEGER;
          part.m_vertexType = PHY_FLOAT;
          s->meshArray = std::make_unique<btTriangleIndexVertexArray>();
          s->meshArray->addIndexedMesh(part, PHY_INTEGER);
          s->shape = std::make_unique<btBvhTriangleMeshShape>(s->meshArray.get(), true);
        } else {
          auto hull = std::make_unique<btConvexHullShape>();
          // `false` puts off the bounds, which are then worked out once for all points instead of
          // after each one.
          for (const auto& v : sd.vertices) hull->addPoint(ToBt(v), false);
          hull->recalcLocalAabb();
          s->shape = std::move(hull);
        }
        break;
      }
    }
    if (s->shape && sd.isTrigger) {
      s->trigger = std::make_unique<btCollisionObject>();
      s->trigger->setCollisionShape(s->shape.get());
      // Contacts are still found, which is what GatherEvents reads, but nothing gets pushed.
      // Setting the flags outright also clears the static flag a new collision object starts with.
      s->trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // An active object has its bounds refreshed in every step and stays tested against bodies
      // that have gone to sleep.
      s->trigger->forceActivationState(DISABLE_DEACTIVATION);
      s->trigger->setUserIndex3(kOurTag);
    }
    return s;
  }

  // Gives the diagonal of the inertia about the centre of mass; the off-diagonal terms are
  // dropped. Child transforms come from the compound, which is already shifted to the centre of
  // mass, so the new compound must be in place before this runs.
  btVector3 ComputeInertia(const BodyRec& b, float mass) const {
    if (mass <= 0.f) return btVector3(0, 0, 0);
    float total = 0.f;
    for (auto c : b.childShape) total += ShapeVolume(b.shapes[c]->desc);
    if (b.childShape.empty() || total <= 0.f) {
      // Two fifths of mass times radius squared: 0.4 * 0.25 = 0.1.
      float i = 0.1f * mass;  // as a solid ball of radius 0.5 m
      return btVector3(i, i, i);
    }
    btVector3 sum(0, 0, 0);
    for (int child = 0; child < b.SolidCount(); ++child) {
      const ShapeRec& s = *b.shapes[b.childShape[child]];
      // Mass goes by volume: 8 kg over volumes 3 and 1 makes 6 kg and 2 kg.
      float m = mass * ShapeVolume(s.desc) / total;
      btVector3 local(0, 0, 0);
      s.shape->calculateLocalInertia(m, local);
      const btTransform& t = b.compound->getChildTransform(child);
      btMatrix3x3 r = t.getBasis();
      // Turns the shape's inertia from its own axes into those of the body.
      btMatrix3x3 tensor = r.scaled(local) * r.transpose();
      btVector3 d = t.getOrigin();
      // The parallel axis rule: each axis gains mass times the squared distance from it. A 2 kg
      // shape 1 m straight above the centre adds 2 about x, 0 about y and 2 about z.
      sum += btVector3(tensor[0][0] + m * (d.y() * d.y() + d.z() * d.z()),
                       tensor[1][1] + m * (d.x() * d.x() + d.z() * d.z()),
                       tensor[2][2] + m * (d.x() * d.x() + d.y() * d.y()));
    }
    return sum;
  }

  // --- world membership ------------------------------------------------------
  void SyncTriggers(BodyRec& b, bool updateAabbs) {
    // Triggers are objects of their own and don't follow the rigid body, so each move of the body
    // has to end here. Bounds can be left alone when Bullet is about to refresh them anyway;
    // SetPose asks for them so that queries notice the move at once.
    btTransform origin = b.OriginTransform();
    for (auto& s : b.shapes) {
      if (!s->trigger) continue;
      s->trigger->setWorldTransform(origin * s->Local());
      if (updateAabbs && s->triggerInWorld) world.updateSingleAabb(s->trigger.get());
    }
  }

  // Undoes AddToWorld. The flags mirror what Bullet holds, so a second call does nothing. The pair
  // tracker isn't told; callers that really end a contact call it themselves, which lets a rebuild
  // pass without doing so.
  void RemoveFromWorld(BodyRec& b) {
    if (b.vehicle >= 0 && vehicles[b.vehicle]->inWorld) {
      world.removeAction(vehicles[b.vehicle]->vehicle.get());
      vehicles[b.vehicle]->inWorld = false;
    }
    if (b.rbInWorld) {
      world.removeRigidBody(b.rb.get());
      b.rbInWorld = false;
    }
    for (auto& s : b.shapes) {
      if (s->triggerInWorld) {
        world.removeCollisionObject(s->trigger.get());
        s->triggerInWorld = false;
      }
    }
  }

  void AddToWorld(BodyRec& b) {
    // Settings of a disabled body may still be changed and rebuilt; they reach the world when
    // SetEnabled calls this again.
    if (!b.enabled) return;
    if (b.WantsRbInWorld() && !b.rbInWorld) {
      // Group and mask have all bits set, since PairFilter makes the decision.
      world.addRigidBody(b.rb.get(), -1, -1);
      b.rbInWorld = true;
    }
    // Bullet works out a trigger's bounds as it is added, so the pose must be right before that.
    SyncTriggers(b, false);
    for (auto& s : b.shapes) {
      if (s->ActiveTrigger() && !s->triggerInWorld) {
        world.addCollisionObject(s->trigger.get(), -1, -1);
        s->triggerInWorld = true;
      }
    }
    if (b.vehicle >= 0 && !vehicles[b.vehicle]->inWorld) {
      world.addAction(vehicles[b.vehicle]->vehicle.get());
      vehicles[b.vehicle]->inWorld = true;
    }
  }

  // Rebuilds everything Bullet derives from a body's settings and shapes, and
  // puts it back into the world so pairs are filtered afresh. `origin` is the
  // pose of the body's origin to keep.
  void Rebuild(BodyRec& b, const btTransform& origin) {
    // Bounds, pairs and contacts that Bullet holds for the body belong to the old shape and body
    // kind, so it leaves the world before anything changes.
    RemoveFromWorld(b);
    btRigidBody& rb = *b.rb;

    auto compound = std::make_unique<btCompoundShape>(false);
    b.childShape.clear();
    // A Bullet rigid body has its centre of mass at its own origin, so the children move by the
    // opposite of `com`.
    btTransform comInv(btQuaternion::getIdentity(), ToBt(-b.com));
    float friction = 0.5f, restitution = 0.f;
    for (int i = 0; i < static_cast<int>(b.shapes.size()); ++i) {
      ShapeRec& s = *b.shapes[i];
      if (!s.Solid()) continue;
      // Bullet has one friction and one restitution per object, so the first solid shape decides
      // for the whole body; those of the others go unused.
      if (b.childShape.empty()) friction = s.desc.friction, restitution = s.desc.restitution;
      compound->addChildShape(comInv * s.Local(), s.shape.get());
      b.childShape.push_back(i);
    }
    // The rigid body gets the new compound before the next line frees the old one.
    rb.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    rb.setFriction(friction);
    rb.setRestitution(restitution);

    // Mass first: Bullet marks every massless body static, kinematic ones included.
    float mass = b.IsDynamic() ? b.mass : 0.f;
    // Needs the child list and compound built above.
    rb.setMassProps(mass, ComputeInertia(b, mass));
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.IsStatic()) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // Bullet's own damping stays off because Step applies drag itself, by the formula given in
    // BodyDesc.
    rb.setDamping(0.f, 0.f);
    // Linear limit in m/s, then angular in rad/s; a body has to stay below both for a while before
    // it may sleep.
    rb.setSleepingThresholds(0.08f, 0.1f);
    ApplyFactors(b);
    ApplyGravity(b);

    btTransform t = origin * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    rb.setWorldTransform(t);
    // Bullet takes a kinematic body's velocity from the difference between this pose and the world
    // one; keeping them equal means a rebuild doesn't look like a movement.
    rb.setInterpolationWorldTransform(t);
    // Depends on both the mass and the orientation, so it comes after them.
    rb.updateInertiaTensor();
    // Kinematic bodies must stay awake for their moves to be noticed, and a sleeping chassis would
    // not react to its wheels. The forced setter is needed because the ordinary one can't leave
    // DISABLE_DEACTIVATION, for instance when a kinematic body turns dynamic.
    if (b.kinematic || b.vehicle >= 0) {
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.IsDynamic()) {
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0.f);
    }
    // Dynamic bodies keep their velocity through a rebuild; for the other kinds an old one would
    // be meaningless.
    if (!b.IsDynamic()) {
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    AddToWorld(b);
  }
  // Only for changes that leave `com` alone. If it has already been changed, the origin worked out
  // here is wrong and the body jumps; read the origin first and use the other overload.
  void Rebuild(BodyRec& b) { Rebuild(b, b.OriginTransform()); }

  // Bullet multiplies the velocity it adds by these factors: freezing y gives (1, 0, 1). They
  // limit new motion only, so SetFreeze clears what is already there.
  void ApplyFactors(BodyRec& b) {
    auto factor = [](const glm::bvec3& frozen) {
      return btVector3(frozen.x ? 0.f : 1.f, frozen.y ? 0.f : 1.f, frozen.z ? 0.f : 1.f);
    };
    b.rb->setLinearFactor(factor(b.freezePosition));
    b.rb->setAngularFactor(factor(b.freezeRotation));
  }

  // The flag matters as much as the value: without it Bullet gives the body the world's gravity
  // again whenever it is added. Bullet stores gravity as a force made from the present mass, which
  // is why Rebuild sets the mass first.
  void ApplyGravity(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBt(gravity));
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }

  // --- events -----------------------------------------------------------------
  void GatherEvents() {
    // Runs after Bullet has stepped and reads the contacts it found. One pair of bodies may show
    // up in several manifolds; the tracker reports only the first sighting as new, so a pair gives
    // one enter event.
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      // A manifold lives as long as the bounds overlap, so it may well hold no contact.
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if (!IsOurs(o0) || !IsOurs(o1)) continue;
      const bool t0 = IsTriggerObject(o0), t1 = IsTriggerObject(o1);
      if (t0 && t1) continue;

      // Deepest point of this manifold.
      int deepest = 0;
      // Distance is negative on overlap, so the smallest is the deepest: of 0.004, -0.02 and -0.01
      // the second wins.
      for (int p = 1; p < points; ++p)
        if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
      const btManifoldPoint& pt = m->getContactPoint(deepest);

      if (t0 || t1) {
        // Being near is not enough for a trigger; the shapes must really overlap.
        if (pt.getDistance() >= 0.f) continue;
        const btCollisionObject* trig = t0 ? o0 : o1;
        const btCollisionObject* other = t0 ? o1 : o0;
        std::uint32_t ti = trig->getUserIndex(), oi = other->getUserIndex();
        // Has to be called for every overlap in each step, not just new ones, so that the tracker
        // knows who is still inside. The key is trigger slot, trigger shape and visitor slot, so
        // two triggers on one body count separately while a visitor with several shapes counts
        // once.
        if (PairTracker::TriggerPair* fresh = pairs.SeeTrigger(ti, trig->getUserIndex2(), oi)) {
          // m_index0 belongs to the first object and m_index1 to the second, so the visitor's is
          // the one on the side away from the trigger.
          int otherChild = t0 ? pt.m_index1 : pt.m_index0;
          fresh->trigger = Side(ti, trig->getUserIndex2());
          fresh->other = Side(oi, bodies[oi]->ShapeOfChild(otherChild));
          pairs.Entered(*fresh, events);
        }
        continue;
      }

      // Bullet keeps points that are slightly apart, and resting bodies hover around zero; this
      // lets a 5 mm gap count as touching but not a 2 cm one.
      if (pt.getDistance() > kTouchDistance) continue;
      std::uint32_t i0 = o0->getUserIndex(), i1 = o1->getUserIndex();
      if (!pairs.SeeContact(i0, i1)) continue;
      const BodyRec& b0 = *bodies[i0];
      const BodyRec& b1 = *bodies[i1];
      PhysicsEvent e;
      e.type = PhysicsEventType::CollisionEnter;
      e.a = Side(i0, b0.ShapeOfChild(pt.m_index0));
      e.b = Side(i1, b1.ShapeOfChild(pt.m_index1));
      // The two surfaces each have their own point; the middle is reported.
      e.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal sits on its second object and points at the first, which fits `a` and `b`
      // as filled in above.
      e.normal = ToGlm(pt.m_normalWorldOnB);
      e.relativeVelocity = ToGlm(VelocityBefore(b0) - VelocityBefore(b1));
      events.push_back(e);
    }

    // Has to come after the loop, once the tracker has heard of every pair that still touches.
    pairs.EndStep(events);
  }

  // Dynamic bodies: the velocity they came in with; kinematic ones: the velocity
  // Bullet inferred from their move in this step.
  static btVector3 VelocityBefore(const BodyRec& b) {
    // Statics and kinematics aren't slowed by the contact, so their velocity after the step serves
    // as well.
    if (b.IsDynamic()) return b.preStepVelocity;
    return b.rb->getLinearVelocity();
  }

  // --- vehicles -------------------------------------------------------------
  void UpdateVehicles(float dt);
  void SetupWheels(VehicleRec& v);

  // --- queries --------------------------------------------------------------
  // The nearest blocking hit of `shape` swept from `from` to `to` (upright).
  bool Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to, std::uint32_t layerMask,
             BodyHandle ignore, bool staticOnly, SweepHit& hit) const;
};

namespace {

// Wheel rays see what the chassis would collide with, never the chassis itself or triggers.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  // Keeps the slot number rather than a record pointer and looks the body up for each ray, so a
  // changed layer or layer matrix counts from the next ray on.
  WheelRaycaster(PhysicsWorld::Impl& impl, std::uint32_t body) : impl_(impl), body_(body) {}

  // Called by Bullet for each wheel during the step. Null means the wheel hangs in the air.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
      const PhysicsWorld::Impl* impl = nullptr;
      std::uint32_t mask = 0;
      const btCollisionObject* self = nullptr;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, false, self);
      }
    };
    const BodyRec& b = *impl_.bodies[body_];
    Callback cb(from, to);
    cb.impl = &impl_;
    cb.mask = impl_.layerMasks[b.layer];
    cb.self = b.rb.get();
    impl_.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    // The upcast gives null for anything but a rigid body, and a body without contact response
    // can't carry a wheel.
    const btRigidBody* hit = btRigidBody::upcast(cb.m_collisionObject);
    if (!hit || !hit->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(hit);
  }

 private:
  PhysicsWorld::Impl& impl_;
  std::uint32_t body_;
};

}  // namespace

// Makes the Bullet vehicle anew from the tuning. Bullet copies the wheel values, so every change
// of tuning or centre of mass ends here, and the wheels' roll angle starts from zero again. The
// body's `com` must already be the new one.
void PhysicsWorld::Impl::SetupWheels(VehicleRec& v) {
  BodyRec& b = *bodies[v.body];
  const VehicleTuning& t = v.tuning;
  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = t.suspensionStiffness;
  bt.m_suspensionCompression = t.suspensionDampingCompression;
  bt.m_suspensionDamping = t.suspensionDampingRelaxation;
  // Bullet wants centimetres: 0.2 m becomes 20.
  bt.m_maxSuspensionTravelCm = t.suspensionTravel * 100.f;
  bt.m_frictionSlip = t.frictionSlip;
  // The limit is per wheel, one and a half times the car's weight: 1000 kg gives about 14,700 N.
  // It uses the standard 9.81, whatever the world's gravity is.
  bt.m_maxSuspensionForce = t.mass * 9.81f * 1.5f;

  // The Rebuild that callers run first has registered the pointer held at that moment, so exactly
  // that one must come out before it is replaced below.
  if (v.inWorld) {
    world.removeAction(v.vehicle.get());
    v.inWorld = false;
  }
  v.vehicle = std::make_unique<btRaycastVehicle>(bt, b.rb.get(), v.raycaster.get());
  // Axis numbers for right, up and forward: x, y, z.
  v.vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelDesc& w : t.wheels) {
    // Mounts are given from the body's origin but Bullet counts from the centre of mass: height
    // 0.3 with the centre at -0.2 becomes 0.5. The suspension points down and the axle along x; a
    // wheel that steers at all is passed as a front wheel.
    btWheelInfo& info = v.vehicle->addWheel(ToBt(w.position - b.com), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                            t.suspensionRestLength, t.wheelRadius, bt, w.steerFactor != 0.f);
    info.m_rollInfluence = t.rollInfluence;
  }
  if (b.enabled) {
    world.addAction(v.vehicle.get());
    v.inWorld = true;
  }
}

// Must run before the world steps: Bullet runs the vehicles inside the step with the values set
// here. Ground contact and suspension lengths are those left by the previous step.
void PhysicsWorld::Impl::UpdateVehicles(float dt) {
  const float g = glm::length(gravity);
  for (auto& vp : vehicles) {
    VehicleRec& v = *vp;
    if (!v.alive || !v.inWorld) continue;
    BodyRec& b = *bodies[v.body];
    btRaycastVehicle& rv = *v.vehicle;
    btRigidBody& rb = *b.rb;
    const VehicleTuning& t = v.tuning;
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    const btVector3 forward = basis * btVector3(0, 0, -1);
    const btVector3 up = basis * btVector3(0, 1, 0);
    const btVector3 vel = rb.getLinearVelocity();
    // Signed: the car's front is -z, so reversing gives a negative speed.
    const float speed = vel.dot(forward);
    const int wheels = rv.getNumWheels();

    if (v.manual) {
      for (int i = 0; i < wheels; ++i) {
        float brake = std::max(0.f, v.manualBrake[i]);
        rv.applyEngineForce(brake > 0.f ? 0.f : v.manualEngine[i], i);
        rv.setBrake(brake * dt, i);
        rv.setSteeringValue(v.manualSteer[i], i);
        // Sets the full grip again, which the input branch may have scaled just before control
        // became manual.
        rv.getWheelInfo(i).m_frictionSlip = t.frictionSlip;
      }
    } else {
      auto commands = VehicleDrive::Map(t, v.input, speed, dt, v.steer);
      for (int i = 0; i < wheels; ++i) {
        const VehicleDrive::WheelCommand& c = commands[i];
        rv.applyEngineForce(c.brakeForce > 0.f ? 0.f : c.engineForce, i);  // Bullet ignores brakes under power
        rv.setBrake(c.brakeForce * dt, i);  // Bullet takes the brake as an impulse per step
        rv.setSteeringValue(c.steer, i);
        rv.getWheelInfo(i).m_frictionSlip = t.frictionSlip * c.grip;
      }
      // A handbrake turn slides the tail out; it never spins the car round.
      if (v.input.handbrake && t.handbrakeYawRateDeg > 0.f) {
        const btVector3 w = rb.getAngularVelocity();
        const float yawRate = w.dot(up), most = glm::radians(t.handbrakeYawRateDeg);
        // Removes only the excess about the car's up axis, so pitch and roll stay. With a limit of
        // 2 rad/s, a yaw of -3 loses -1 and ends at -2.
        if (std::fabs(yawRate) > most) rb.setAngularVelocity(w - up * (yawRate - std::copysign(most, yawRate)));
      }
    }

    // Rolling resistance and air drag, against the motion.
    int grounded = 0;
    for (int i = 0; i < wheels; ++i) grounded += rv.getWheelInfo(i).m_raycastInfo.m_isInContact;
    const float vlen = vel.length();
    // Avoids dividing by zero for a car at rest.
    if (vlen > 1e-4f) {
      // Fades in up to 0.5 m/s, so that it doesn't push a nearly still car back and forth: at 0.25
      // m/s it has half strength. With a coefficient of 0.015, 1000 kg and normal gravity the full
      // force is about 147 N. Air drag needs no wheel on the ground and grows with the square of
      // speed.
      float rolling = grounded ? t.rollingResistance * t.mass * g * std::min(1.f, vlen / 0.5f) : 0.f;
      rb.applyCentralForce(-vel / vlen * (rolling + t.airDrag * vlen * vlen));
    }

    // Anti-roll bars: per axle, push the more compressed side up and the other down.
    for (int axle = 0; axle + 1 < wheels; axle += 2) {
      const btWheelInfo& l = rv.getWheelInfo(axle);
      const btWheelInfo& r = rv.getWheelInfo(axle + 1);
      auto compression = [](const btWheelInfo& w) {
        // A wheel in the air counts as fully extended.
        return w.m_raycastInfo.m_isInContact ? w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength : 0.f;
      };
      // With antiRoll 10000 and compressions of 0.08 and 0.03 this is 500 N. The same force acts
      // up on one side and down on the other, so it resists roll without lifting the car.
      float f = t.antiRoll * (compression(l) - compression(r));
      if (f == 0.f) continue;
      // The lever arm has to be in world axes from the centre of mass; the mount is already
      // measured from there and only needs turning.
      rb.applyForce(up * f, basis * l.m_chassisConnectionPointCS);
      rb.applyForce(up * -f, basis * r.m_chassisConnectionPointCS);
    }
  }
}

// ============================================================================

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Bullet passes new gravity only to awake bodies in its world, so each living body is set here as
// well, disabled and sleeping ones included. Nobody is woken: a sleeping body notices once
// something else wakes it.
void PhysicsWorld::SetGravity(const glm::vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->alive) impl_->ApplyGravity(*b);
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

// Kinematic targets must be set before this call, and events are ready to be drained after it. The
// order inside matters: vehicle forces and drag before Bullet's step, trigger poses and events
// after it.
void PhysicsWorld::Step(float dt) {
  // Written as a negation so that a NaN is turned away along with zero and negative values.
  if (!(dt > 0.f)) return;
  Impl& m = *impl_;
  m.pairs.BeginStep();
  m.UpdateVehicles(dt);
  for (auto& bp : m.bodies) {
    BodyRec& b = *bp;
    if (!b.alive || !b.rbInWorld || !b.IsDynamic()) continue;
    btRigidBody& rb = *b.rb;
    if (rb.isActive()) {
      // Drag 2 at dt 0.02 leaves 0.96 of the velocity. The lower limit stops a large value, such
      // as 60 at 0.02, from reversing the motion.
      rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.f, 1.f - b.drag * dt));
      rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.f, 1.f - b.angularDrag * dt));
    }
    // Recorded after drag and before the solver, so that collision events can give the speed of
    // the impact.
    b.preStepVelocity = rb.getLinearVelocity();
  }
  // With 0 substeps Bullet makes one step of exactly dt, without saving up time or interpolating
  // poses.
  m.world.stepSimulation(dt, 0, dt);
  for (auto& bp : m.bodies) {
    BodyRec& b = *bp;
    // Only dynamic bodies were moved by the step; the triggers of others were placed when they
    // were moved. Bounds can wait, as Bullet refreshes them in the next step.
    if (b.alive && b.enabled && b.IsDynamic()) m.SyncTriggers(b, false);
  }
  m.GatherEvents();
}

// Swapping hands the caller's old buffer to the queue for reuse, so draining into the same vector
// every step soon stops allocating. What was in `out` is lost.
void PhysicsWorld::DrainEvents(std::vector<PhysicsEvent>& out) {
  out.clear();
  out.swap(impl_->events);
}

std::vector<PhysicsEvent> PhysicsWorld::DrainEvents() {
  std::vector<PhysicsEvent> out;
  DrainEvents(out);
  return out;
}

// --- layers -----------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::EngineLog("PhysicsWorld: SetLayerCollision with a layer outside 0..31; ignored");
    return;
  }
  Impl& m = *impl_;
  // One direction is enough to ask, since the table is symmetric.
  if (m.LayersCollide(a, b) == collide) return;
  auto set = [&](int x, int y) {
    if (collide)
      m.layerMasks[x] |= 1u << y;
    else
      m.layerMasks[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing pairs were filtered with the old matrix: put the bodies back in afresh.
  for (auto& bp : m.bodies) {
    BodyRec& body = *bp;
    // Disabled bodies need nothing: they meet the new matrix when they are enabled.
    if (!body.alive || !body.enabled || (body.layer != a && body.layer != b)) continue;
    m.RemoveFromWorld(body);
    m.AddToWorld(body);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->LayersCollide(a, b);
}

// Fits the layerMask argument of the queries. An unknown layer gives 0, which hits nothing.
std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  if (layer < 0 || layer > 31) return 0;
  return impl_->layerMasks[layer];
}

// --- bodies -----------------------------------------------------------------

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& m = *impl_;
  std::uint32_t index;
  // The slot freed last is used first. Its generation was moved on when the old body died, so old
  // handles already fail; its other fields still hold old values and must all be set below.
  if (!m.freeBodies.empty()) {
    index = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.bodies.size());
    m.bodies.push_back(std::make_unique<BodyRec>());
  }
  BodyRec& b = *m.bodies[index];
  b.alive = true;
  ++m.liveBodies;
  // A negative mass becomes 0, which makes the body static unless it is kinematic.
  b.mass = std::max(0.f, desc.mass);
  b.kinematic = desc.isKinematic;
  b.useGravity = desc.useGravity;
  b.drag = std::max(0.f, desc.drag);
  b.angularDrag = std::max(0.f, desc.angularDrag);
  b.freezePosition = desc.freezePosition;
  b.freezeRotation = desc.freezeRotation;
  b.com = desc.centerOfMass;
  b.layer = desc.layer;
  if (b.layer < 0 || b.layer > 31) {
    Debug::EngineLog("PhysicsWorld: body layer " + std::to_string(desc.layer) + " outside 0..31; using 0");
    b.layer = 0;
  }
  b.enabled = desc.enabled;
  b.user = desc.user;
  b.userId = desc.userId;
  b.vehicle = -1;
  b.preStepVelocity = btVector3(0, 0, 0);

  b.compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo ci(0.f, nullptr, b.compound.get());
  b.rb = std::make_unique<btRigidBody>(ci);
  // Slot, -1 for solid, and the tag: the filter and the queries depend on these, so they are set
  // before the body first enters the world.
  b.rb->setUserIndex(static_cast<int>(index));
  b.rb->setUserIndex2(-1);
  b.rb->setUserIndex3(kOurTag);

  // Comes after mass and kinematic are set, because MakeShape chooses a mesh's form by them.
  for (const ShapeDesc& s : desc.shapes) b.shapes.push_back(m.MakeShape(b, s));
  for (int i = 0; i < static_cast<int>(b.shapes.size()); ++i) {
    if (!b.shapes[i]->trigger) continue;
    b.shapes[i]->trigger->setUserIndex(static_cast<int>(index));
    b.shapes[i]->trigger->setUserIndex2(i);
  }
  m.Rebuild(b, MakeTransform(desc.position, glm::normalize(desc.rotation)));
  return m.HandleOf(index);
}

// Ends the body from the outside in: the vehicle first, as it points at the rigid body, then the
// tracked pairs while the slot number still means this body, then world membership and at last the
// objects themselves.
void PhysicsWorld::DestroyBody(BodyHandle body) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b) return;
  if (b->vehicle >= 0) DestroyVehicle(VehicleHandle{std::uint32_t(b->vehicle), m.vehicles[b->vehicle]->generation});
  m.pairs.ForgetBody(body.index, m.events);
  m.RemoveFromWorld(*b);
  b->shapes.clear();
  b->childShape.clear();
  // Before the compound it points at.
  b->rb.reset();
  b->compound.reset();
  b->alive = false;
  ++b->generation;
  // After wrapping round, 0 is skipped, since it would make every new handle to this slot invalid.
  if (b->generation == 0) b->generation = 1;
  --m.liveBodies;
  m.freeBodies.push_back(body.index);
}

bool PhysicsWorld::IsAlive(BodyHandle body) const { return impl_->Find(body) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->liveBodies; }

// The number returned stays valid for the life of the body. A refused mesh gets one too, so only a
// dead body gives -1.
int PhysicsWorld::AddShape(BodyHandle body, const ShapeDesc& shape) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b) return -1;
  int n = static_cast<int>(b->shapes.size());
  b->shapes.push_back(m.MakeShape(*b, shape));
  if (b->shapes.back()->trigger) {
    // Stamped before Rebuild, since the pair filter reads these numbers as soon as the trigger
    // enters the world.
    b->shapes.back()->trigger->setUserIndex(static_cast<int>(body.index));
    b->shapes.back()->trigger->setUserIndex2(n);
  }
  m.Rebuild(*b);
  return n;
}

// The slot stays, marked as removed, so other shapes keep their numbers; removing it twice does
// nothing.
void PhysicsWorld::RemoveShape(BodyHandle body, int shape) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b || shape < 0 || shape >= static_cast<int>(b->shapes.size()) || b->shapes[shape]->removed) return;
  ShapeRec& s = *b->shapes[shape];
  // Tells the tracker now, since this trigger won't appear in a contact again.
  if (s.desc.isTrigger) m.pairs.ForgetTriggerShape(body.index, shape, m.events);
  m.RemoveFromWorld(*b);
  s.removed = true;
  m.Rebuild(*b);
  // The geometry goes once Bullet no longer refers to it.
  s.trigger.reset();
  s.shape.reset();
  s.meshArray.reset();
}

// Leaves the shape and its geometry in place but out of the compound and the world. Inertia is
// divided anew among the solids that remain.
void PhysicsWorld::SetShapeEnabled(BodyHandle body, int shape, bool enabled) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b || shape < 0 || shape >= static_cast<int>(b->shapes.size())) return;
  ShapeRec& s = *b->shapes[shape];
  if (s.removed || s.enabled == enabled) return;
  if (!enabled && s.desc.isTrigger) m.pairs.ForgetTriggerShape(body.index, shape, m.events);
  m.RemoveFromWorld(*b);
  s.enabled = enabled;
  m.Rebuild(*b);
}

// The shape's own switch; the answer can be true while the whole body is disabled.
bool PhysicsWorld::IsShapeEnabled(BodyHandle body, int shape) const {
  BodyRec* b = impl_->Get(body);
  if (!b || shape < 0 || shape >= static_cast<int>(b->shapes.size())) return false;
  return !b->shapes[shape]->removed && b->shapes[shape]->enabled;
}

// Still answers for a removed shape, because its description stays behind.
void* PhysicsWorld::ShapeUser(BodyHandle body, int shape) const {
  BodyRec* b = impl_->Get(body);
  if (!b || shape < 0 || shape >= static_cast<int>(b->shapes.size())) return nullptr;
  return b->shapes[shape]->desc.user;
}

std::uint64_t PhysicsWorld::ShapeUserId(BodyHandle body, int shape) const {
  BodyRec* b = impl_->Get(body);
  if (!b || shape < 0 || shape >= static_cast<int>(b->shapes.size())) return 0;
  return b->shapes[shape]->desc.userId;
}

void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b || b->enabled == enabled) return;
  // Set before AddToWorld, which does nothing for a disabled body.
  b->enabled = enabled;
  if (enabled) {
    m.AddToWorld(*b);
    if (b->IsDynamic()) b->rb->activate(true);
  } else {
    // Before the body goes, so that whoever touched it is not left in the tracker as still
    // touching.
    m.pairs.ForgetBody(body.index, m.events);
    m.RemoveFromWorld(*b);
  }
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b && b->enabled;
}

// Places the body without motion in between. A dynamic body keeps its velocity; a kinematic one
// loses it, so it doesn't shove its new neighbours.
void PhysicsWorld::SetPose(BodyHandle body, const glm::vec3& position, const glm::quat& rotation) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b) return;
  btTransform t = MakeTransform(position, glm::normalize(rotation)) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
  btRigidBody& rb = *b->rb;
  rb.setWorldTransform(t);
  // Equal to the world pose, or Bullet would read the jump as a very fast movement of a kinematic
  // body.
  rb.setInterpolationWorldTransform(t);
  if (b->kinematic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Bullet refreshes only active objects by itself, so a static body's bounds would stay at the
  // old place.
  if (b->rbInWorld) m.world.updateSingleAabb(&rb);
  if (b->IsDynamic()) rb.activate(true);
  m.SyncTriggers(*b, true);
}

// Sets the goal for the next step. The interpolation pose stays behind on purpose, as Bullet gets
// the velocity from the difference: 0.1 m at dt 0.02 is 5 m/s, with which the body pushes others.
// Bodies that aren't kinematic are simply placed.
void PhysicsWorld::MoveKinematic(BodyHandle body, const glm::vec3& position, const glm::quat& rotation) {
  Impl& m = *impl_;
  BodyRec* b = m.Get(body);
  if (!b) return;
  if (!b->kinematic) {
    SetPose(body, position, rotation);
    return;
  }
  b->rb->setWorldTransform(MakeTransform(position, glm::normalize(rotation)) *
                           btTransform(btQuaternion::getIdentity(), ToBt(b->com)));
  m.SyncTriggers(*b, false);
}

glm::vec3 PhysicsWorld::Position(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? ToGlm(b->OriginTransform().getOrigin()) : glm::vec3(0.f);
}

// Needs no correction, as origin and centre of mass differ only by a shift.
glm::quat PhysicsWorld::Rotation(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? ToGlm(b->rb->getWorldTransform().getRotation()) : glm::quat(1.f, 0.f, 0.f, 0.f);
}

// Going to or from 0 turns the body static or dynamic, which changes its flags and whom it may
// meet, hence the full rebuild.
void PhysicsWorld::SetMass(BodyHandle body, float mass) {
  BodyRec* b = impl_->Get(body);
  if (!b) return;
  mass = std::max(0.f, mass);
  if (b->mass == mass) return;
  b->mass = mass;
  impl_->Rebuild(*b);
}

float PhysicsWorld::Mass(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->mass : 0.f;
}

// The mass is kept while the body is kinematic and counts again afterwards. Becoming kinematic
// clears the velocity.
void PhysicsWorld::SetKinematic(BodyHandle body, bool kinematic) {
  BodyRec* b = impl_->Get(body);
  if (!b || b->kinematic == kinematic) return;
  b->kinematic = kinematic;
  impl_->Rebuild(*b);
}

bool PhysicsWorld::IsKinematic(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b && b->kinematic;
}

void PhysicsWorld::SetUseGravity(BodyHandle body, bool useGravity) {
  BodyRec* b = impl_->Get(body);
  if (!b) return;
  b->useGravity = useGravity;
  impl_->ApplyGravity(*b);
  // A sleeping body would otherwise hang where it is after gravity comes on.
  if (b->IsDynamic()) b->rb->activate(true);
}

bool PhysicsWorld::UsesGravity(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b && b->useGravity;
}

// No rebuild needed: Step reads the value each time.
void PhysicsWorld::SetDrag(BodyHandle body, float drag) {
  if (BodyRec* b = impl_->Get(body)) b->drag = std::max(0.f, drag);
}
float PhysicsWorld::Drag(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->drag : 0.f;
}
void PhysicsWorld::SetAngularDrag(BodyHandle body, float angularDrag) {
  if (BodyRec* b = impl_->Get(body)) b->angularDrag = std::max(0.f, angularDrag);
}
float PhysicsWorld::AngularDrag(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->angularDrag : 0.f;
}

void PhysicsWorld::SetFreeze(BodyHandle body, const glm::bvec3& position, const glm::bvec3& rotation) {
  BodyRec* b = impl_->Get(body);
  if (!b) return;
  b->freezePosition = position;
  b->freezeRotation = rotation;
  impl_->ApplyFactors(*b);
  btRigidBody& rb = *b->rb;
  // The factors stop only new motion, so what the body already has along a frozen axis is taken
  // away here.
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
}

void PhysicsWorld::SetCenterOfMass(BodyHandle body, const glm::vec3& local) {
  BodyRec* b = impl_->Get(body);
  if (!b) return;
  // Read before `com` changes, because the origin is worked out from it. The body then stays where
  // it is while its centre of mass moves.
  btTransform origin = b->OriginTransform();
  b->com = local;
  impl_->Rebuild(*b, origin);
  // Wheel mounts are measured from the centre of mass, so they have to be set up again.
  if (b->vehicle >= 0) impl_->SetupWheels(*impl_->vehicles[b->vehicle]);
}

glm::vec3 PhysicsWorld::CenterOfMass(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->com : glm::vec3(0.f);
}

void PhysicsWorld::SetLayer(BodyHandle body, int layer) {
  BodyRec* b = impl_->Get(body);
  if (!b || b->layer == layer) return;
  if (layer < 0 || layer > 31) {
    Debug::EngineLog("PhysicsWorld: SetLayer " + std::to_string(layer) + " outside 0..31; ignored");
    return;
  }
  b->layer = layer;
  // Only the pair filter cares about the layer, so leaving and re-entering is enough and nothing
  // is rebuilt. A disabled body stays out.
  impl_->RemoveFromWorld(*b);
  impl_->AddToWorld(*b);
}

int PhysicsWorld::Layer(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->layer : kNoLayer;
}

// Sets the body's data only, not that of its shapes. Events already queued keep the old values.
void PhysicsWorld::SetUser(BodyHandle body, void* user, std::uint64_t userId) {
  if (BodyRec* b = impl_->Get(body)) b->user = user, b->userId = userId;
}
void* PhysicsWorld::User(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->user : nullptr;
}
std::uint64_t PhysicsWorld::UserId(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? b->userId : 0;
}

// Velocity of the centre of mass, which differs from that of the origin when the body spins and
// the two are apart.
glm::vec3 PhysicsWorld::LinearVelocity(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? ToGlm(b->rb->getLinearVelocity()) : glm::vec3(0.f);
}

void PhysicsWorld::SetLinearVelocity(BodyHandle body, const glm::vec3& v) {
  BodyRec* b = impl_->Get(body);
  // Static and kinematic bodies are left alone; a kinematic one gets its velocity from
  // MoveKinematic.
  if (!b || !b->IsDynamic()) return;
  b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
  b->rb->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b ? ToGlm(b->rb->getAngularVelocity()) : glm::vec3(0.f);
}

void PhysicsWorld::SetAngularVelocity(BodyHandle body, const glm::vec3& w) {
  BodyRec* b = impl_->Get(body);
  if (!b || !b->IsDynamic()) return;
  b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
  b->rb->activate(true);
}

// The first two modes add up until the next step, the other two change the velocity at once. For a
// 2 kg body, an acceleration of 5 becomes 10 N and an impulse of 10 changes the velocity by 5 m/s.
void PhysicsWorld::AddForce(BodyHandle body, const glm::vec3& force, ForceMode mode) {
  BodyRec* b = impl_->Get(body);
  if (!b || !b->IsDynamic()) return;
  btRigidBody& rb = *b->rb;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * b->mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    // Goes round Bullet's force functions, so the frozen axes have to be applied by hand.
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  // Bullet doesn't move sleeping bodies, so the push would have no effect until something else
  // woke this one.
  rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyHandle body, const glm::vec3& force, const glm::vec3& worldPoint,
                                      ForceMode mode) {
  BodyRec* b = impl_->Get(body);
  if (!b || !b->IsDynamic()) return;
  btRigidBody& rb = *b->rb;
  btVector3 f = ToBt(force);
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, rel); break;
    case ForceMode::Acceleration: rb.applyForce(f * b->mass, rel); break;
    case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
    // Multiplied by the mass, so the linear velocity changes by exactly `force`; the spin still
    // depends on the lever and the inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(f * b->mass, rel); break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyHandle body, const glm::vec3& torque, ForceMode mode) {
  BodyRec* b = impl_->Get(body);
  if (!b || !b->IsDynamic()) return;
  btRigidBody& rb = *b->rb;
  btVector3 t = ToBt(torque);
  // For the mass-independent modes, turn the wanted angular change into a torque
  // through the inertia tensor.
  auto throughInertia = [&](const btVector3& w) {
    const btMatrix3x3& inv = rb.getInvInertiaTensorWorld();
    // Without an invertible tensor there is no matching torque, so none is applied. Otherwise an
    // inertia of 2 and a wanted 3 rad/s² give 6 N·m.
    return inv.determinant() != 0.f ? inv.inverse() * w : btVector3(0, 0, 0);
  };
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: rb.applyTorque(throughInertia(t)); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void PhysicsWorld::Sleep(BodyHandle body) {
  BodyRec* b = impl_->Get(body);
  // A vehicle's chassis is kept awake for its wheels, so it can't be put to sleep.
  if (!b || !b->IsDynamic() || b->vehicle >= 0) return;
  // Cleared so that the body doesn't carry on with its old motion when it wakes.
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyHandle body) {
  BodyRec* b = impl_->Get(body);
  if (b && b->IsDynamic()) b->rb->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyHandle body) const {
  BodyRec* b = impl_->Get(body);
  return b && b->IsDynamic() && b->rb->getActivationState() == ISLAND_SLEEPING;
}

// --- queries ----------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& from, const glm::vec3& dir, float maxDist,
                                                std::uint32_t layerMask, bool hitTriggers, BodyHandle ignore) const {
  float len = glm::length(dir);
  // No direction or no length means no hit; the negated tests also turn away NaN.
  if (!(len > 1e-8f) || !(maxDist > 0.f)) return std::nullopt;
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    const Impl* impl = nullptr;
    std::uint32_t mask = 0;
    bool triggers = false;
    const btCollisionObject* self = nullptr;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Compares slots, so that the triggers of the ignored body are passed over along with its
      // solids.
      if (self && IsOurs(o) && o->getUserIndex() == self->getUserIndex()) return false;
      return impl->QueryAccepts(o, mask, triggers, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a convex part of a compound Bullet puts the child number in this field; ShapeOfChild
      // turns it into a shape number later.
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };
  // The direction is brought to unit length first, so maxDist is in metres whatever its length.
  btVector3 a = ToBt(from), b = ToBt(from + dir / len * maxDist);
  Callback cb(a, b);
  cb.impl = impl_.get();
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  // An empty handle is normal here and means nothing is ignored, so the quiet lookup is used.
  BodyRec* ig = impl_->Find(ignore);
  cb.self = ig ? ig->rb.get() : nullptr;
  impl_->world.rayTest(a, b, cb);
  if (!cb.hasHit()) return std::nullopt;
  const btCollisionObject* o = cb.m_collisionObject;
  const BodyRec& rec = impl_->Rec(o);
  RaycastHit hit;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  // The fraction runs over the whole ray: 0.25 of 40 m is 10 m.
  hit.distance = cb.m_closestHitFraction * maxDist;
  hit.body = impl_->HandleOf(o->getUserIndex());
  hit.shape = IsTriggerObject(o) ? o->getUserIndex2() : rec.ShapeOfChild(cb.child);
  hit.user = rec.user;
  hit.userId = rec.userId;
  return hit;
}

bool PhysicsWorld::Impl::Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                              std::uint32_t layerMask, BodyHandle ignore, bool staticOnly, SweepHit& hit) const {
  glm::vec3 delta = to - from;
  // Under a micrometre there is no usable direction, so it counts as no hit. SweepHit is then left
  // untouched, as for any miss.
  if (glm::dot(delta, delta) < 1e-12f) return false;
  struct Callback : btCollisionWorld::ClosestConvexResultCallback {
    Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b), dir(b - a) {}
    const Impl* impl = nullptr;
    std::uint32_t mask = 0;
    const btCollisionObject* self = nullptr;
    bool staticOnly = false;
    btVector3 dir;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!impl->QueryAccepts(o, mask, false, self)) return false;
      // Kinematic bodies don't count as static here.
      return !staticOnly || impl->Rec(o).IsStatic();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Lets a shape slide along what it already touches: moving along x over a floor with normal
      // y gives 0 and is skipped. The closest fraction isn't changed, so obstacles further on are
      // still found.
      if (n.dot(dir) >= -1e-6f * dir.length()) return 1.f;  // grazing or leaving: not in the way
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };
  btVector3 a = ToBt(from), b = ToBt(to);
  Callback cb(a, b);
  cb.impl = this;
  cb.mask = layerMask;
  cb.staticOnly = staticOnly;
  BodyRec* ig = Find(ignore);
  cb.self = ig ? ig->rb.get() : nullptr;
  // No rotation at either end, so a capsule stays along world y.
  btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
  world.convexSweepTest(&shape, ta, tb, cb, 0.f);
  if (!cb.hasHit()) return false;
  hit.fraction = cb.m_closestHitFraction;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.body = HandleOf(cb.m_hitCollisionObject->getUserIndex());
  return true;
}

// Both points are the capsule's centre, and height includes the caps. Any solid can block, dynamic
// ones too.
bool PhysicsWorld::SweepCapsule(const glm::vec3& from, const glm::vec3& to, float radius, float height,
                                std::uint32_t layerMask, BodyHandle ignore, SweepHit& hit) const {
  const float r = std::max(radius, 1e-3f);
  const btCapsuleShape capsule(r, std::max(0.f, height - 2.f * r));
  return impl_->Sweep(capsule, from, to, layerMask, ignore, false, hit);
}

bool PhysicsWorld::SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t layerMask,
                               BodyHandle ignore, bool staticOnly, SweepHit& hit) const {
  const btSphereShape sphere(std::max(radius, 1e-3f));
  return impl_->Sweep(sphere, from, to, layerMask, ignore, staticOnly, hit);
}

// Adds to `out` without touching what is there and returns how many entries it added, one per
// overlapping body.
int PhysicsWorld::CapsulePenetrations(const glm::vec3& center, float radius, float height, std::uint32_t layerMask,
                                      BodyHandle ignore, std::vector<Penetration>& out) const {
  struct Callback : btCollisionWorld::ContactResultCallback {
    const Impl* impl = nullptr;
    std::uint32_t mask = 0;
    const btCollisionObject* self = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<Penetration>* out = nullptr;
    std::size_t first = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, false, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      float depth = -cp.getDistance();
      // Bullet also reports points that are near but apart.
      if (depth <= 0.f) return 0.f;
      // The probe may come as either object. The normal points from the second to the first, so it
      // is turned round when the probe is second; it then always leads out of the obstacle.
      bool probeIsA = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
      btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      BodyHandle h = impl->HandleOf(other->getUserIndex());
      for (std::size_t i = first; i < out->size(); ++i) {
        Penetration& p = (*out)[i];
        if (p.body == h) {
          // Keeps the deepest point of each body: 0.02 followed by 0.05 leaves 0.05 and its
          // normal.
          if (depth > p.depth) p.depth = depth, p.normal = ToGlm(n);
          return 0.f;
        }
      }
      out->push_back(Penetration{ToGlm(n), depth, h});
      return 0.f;
    }
  };
  float r = std::max(radius, 1e-3f);
  btCapsuleShape capsule(r, std::max(0.f, height - 2.f * r));
  // Never added to the world; it is only compared with what is there.
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Callback cb;
  cb.impl = impl_.get();
  cb.mask = layerMask;
  BodyRec* ig = impl_->Find(ignore);
  cb.self = ig ? ig->rb.get() : nullptr;
  cb.probe = &probe;
  cb.out = &out;
  cb.first = out.size();
  impl_->world.contactTest(&probe, cb);
  return static_cast<int>(out.size() - cb.first);
}

// --- vehicles ---------------------------------------------------------------

VehicleHandle PhysicsWorld::CreateVehicle(BodyHandle chassis, const VehicleTuning& tuning) {
  // The tuning takes over the chassis's mass and centre of mass. A static body is accepted,
  // because the mass of at least 1 makes it dynamic.
  Impl& m = *impl_;
  BodyRec* b = m.Get(chassis);
  if (!b) return {};
  if (b->vehicle >= 0) {
    Debug::EngineLog("PhysicsWorld: CreateVehicle on a body that already carries a vehicle; ignored");
    return {};
  }
  if (b->kinematic) {
    Debug::EngineLog("PhysicsWorld: CreateVehicle needs a dynamic body; this one is kinematic");
    return {};
  }
  std::uint32_t index;
  if (!m.freeVehicles.empty()) {
    index = m.freeVehicles.back();
    m.freeVehicles.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.vehicles.size());
    m.vehicles.push_back(std::make_unique<VehicleRec>());
  }
  VehicleRec& v = *m.vehicles[index];
  v.alive = true;
  v.body = chassis.index;
  v.tuning = tuning;
  v.input = {};
  v.manual = false;
  v.steer = 0.f;
  v.raycaster = std::make_unique<WheelRaycaster>(m, chassis.index);

  // Taken before `com` changes, so the chassis stays where it is.
  btTransform origin = b->OriginTransform();
  // Set before Rebuild, which keeps a body with a vehicle awake.
  b->vehicle = static_cast<int>(index);
  b->mass = std::max(1.f, tuning.mass);
  b->com = tuning.centerOfMass;
  m.Rebuild(*b, origin);
  // After Rebuild, as the mounts are measured from the new centre of mass.
  m.SetupWheels(v);
  return VehicleHandle{index, v.generation};
}

void PhysicsWorld::DestroyVehicle(VehicleHandle vehicle) {
  Impl& m = *impl_;
  VehicleRec* v = m.GetVehicle(vehicle);
  if (!v) return;
  if (v->inWorld) m.world.removeAction(v->vehicle.get());
  v->inWorld = false;
  // Before the raycaster it points at.
  v->vehicle.reset();
  v->raycaster.reset();
  BodyRec& b = *m.bodies[v->body];
  // Cleared before the rebuild, which would otherwise keep the chassis awake and add the freed
  // vehicle again. Mass and centre of mass stay as the tuning set them.
  b.vehicle = -1;
  if (b.alive) m.Rebuild(b);  // back to ordinary deactivation
  v->alive = false;
  ++v->generation;
  if (v->generation == 0) v->generation = 1;
  m.freeVehicles.push_back(vehicle.index);
}

bool PhysicsWorld::IsAlive(VehicleHandle vehicle) const {
  const Impl& m = *impl_;
  if (vehicle.generation == 0 || vehicle.index >= m.vehicles.size()) return false;
  const VehicleRec& v = *m.vehicles[vehicle.index];
  return v.alive && v.generation == vehicle.generation;
}

BodyHandle PhysicsWorld::VehicleBody(VehicleHandle vehicle) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  return v ? impl_->HandleOf(v->body) : BodyHandle{};
}

// Input, manual controls and the steering angle carry over; the chassis keeps its origin and
// velocity.
void PhysicsWorld::SetVehicleTuning(VehicleHandle vehicle, const VehicleTuning& tuning) {
  Impl& m = *impl_;
  VehicleRec* v = m.GetVehicle(vehicle);
  if (!v) return;
  BodyRec& b = *m.bodies[v->body];
  btTransform origin = b.OriginTransform();
  v->tuning = tuning;
  b.mass = std::max(1.f, tuning.mass);
  b.com = tuning.centerOfMass;
  m.Rebuild(b, origin);
  m.SetupWheels(*v);
}

VehicleTuning PhysicsWorld::GetVehicleTuning(VehicleHandle vehicle) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  return v ? v->tuning : VehicleTuning{};
}

// Stays in force until the next call and ends manual control.
void PhysicsWorld::SetVehicleInput(VehicleHandle vehicle, const VehicleInput& input) {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  if (!v) return;
  v->input = input;
  v->manual = false;
}

void PhysicsWorld::SetWheelControls(VehicleHandle vehicle, int wheel, float engineForce, float brakeForce,
                                    float steer) {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  // The manual arrays have room for four wheels.
  if (!v || wheel < 0 || wheel >= 4) return;
  // The first manual call clears all wheels, so those not set yet roll freely instead of using
  // values from an earlier manual spell.
  if (!v->manual) {
    v->manual = true;
    v->manualEngine.fill(0.f);
    v->manualBrake.fill(0.f);
    v->manualSteer.fill(0.f);
  }
  v->manualEngine[wheel] = engineForce;
  v->manualBrake[wheel] = brakeForce;
  v->manualSteer[wheel] = steer;
}

float PhysicsWorld::VehicleSpeedKmh(VehicleHandle vehicle) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  if (!v) return 0.f;
  const btRigidBody& rb = *impl_->bodies[v->body]->rb;
  // Only the part along the car's front counts, and it is negative in reverse: 10 m/s forward
  // gives 36, a pure sideways slide 0.
  return rb.getLinearVelocity().dot(rb.getWorldTransform().getBasis() * btVector3(0, 0, -1)) * 3.6f;
}

glm::vec3 PhysicsWorld::VehicleForward(VehicleHandle vehicle) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  // The direction an unrotated car faces.
  if (!v) return glm::vec3(0.f, 0.f, -1.f);
  return ToGlm(impl_->bodies[v->body]->rb->getWorldTransform().getBasis() * btVector3(0, 0, -1));
}

int PhysicsWorld::WheelCount(VehicleHandle vehicle) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  return v ? v->vehicle->getNumWheels() : 0;
}

WheelState PhysicsWorld::Wheel(VehicleHandle vehicle, int wheel) const {
  VehicleRec* v = impl_->GetVehicle(vehicle);
  WheelState s;
  if (!v || wheel < 0 || wheel >= v->vehicle->getNumWheels()) return s;
  const btWheelInfo& w = v->vehicle->getWheelInfo(wheel);
  const btTransform& chassis = impl_->bodies[v->body]->rb->getWorldTransform();
  s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
  // The wheel hangs below its mount by the present suspension length: a mount at height 0.5 and a
  // length of 0.3 put it at 0.2, before the chassis pose is applied.
  s.position = ToGlm(chassis * (w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * s.suspensionLength));
  s.steerAngle = w.m_steering;
  s.spinAngle = w.m_rotation;
  s.grounded = w.m_raycastInfo.m_isInContact;
  // Spin acts first, about the wheel's own axle, then steering turns that axle; the other way
  // round a steered wheel would wobble as it rolls.
  s.rotation = ToGlm(chassis.getRotation()) * glm::angleAxis(s.steerAngle, glm::vec3(0.f, 1.f, 0.f)) *
               glm::angleAxis(s.spinAngle, glm::vec3(1.f, 0.f, 0.f));
  return s;
}

}  // namespace eng
