/*
 * Ties the Rigidbody and Collider components to bodies and shapes in a PhysicsWorld. Each
 * component holds a slot number into a table here, and each entry remembers what the world was
 * last given, so that Sync passes on only the differences. A fixed step runs Sync, the world's
 * step, WriteBack to the transforms, and then Dispatch, which tells the components about contacts
 * and triggers. New colliders wait in a queue until the next Sync. The components' own methods, at
 * the end, work on the same tables.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float kPoseEpsilon = 1e-4f;
// A slot of 0 or more has an entry and -1 has none. Most code only tests the sign; EnsureBody
// tells the two negative values apart.
constexpr int kGone = -2;  // a Rigidbody whose body was taken down for good (it is being destroyed)

// q and -q are the same rotation, so the sign of the dot product is dropped. The limit lets
// through a turn of roughly 0.05 degrees.
bool SamePose(const glm::vec3& p0, const glm::quat& q0, const glm::vec3& p1, const glm::quat& q1) {
  return glm::all(glm::lessThanEqual(glm::abs(p0 - p1), glm::vec3(kPoseEpsilon))) &&
         std::fabs(glm::dot(q0, q1)) >= 1.f - 1e-7f;
}

glm::bvec3 Frozen(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return glm::bvec3(HasFlag(c, x), HasFlag(c, y), HasFlag(c, z));
}

// Should a component's body (or shape) take part in the world now?
bool InWorld(const Component& c) {
  const SceneObject& o = c.gameObject();
  // The scene is tested for null before it is asked whether it is live, so an object without a
  // scene counts as out of the world.
  return c.enabled() && o.activeInHierarchy() && !o.destroyPending() && o.scene() && o.scene()->isLive();
}

// Places a shape given in a collider's object space into its body's space.
ShapeDesc ToBodySpace(ShapeDesc s, const glm::vec3& relPos, const glm::quat& relRot) {
  // The center is turned, then moved: with relPos (0,0,2) and a relRot of 90 degrees about Y,
  // center (1,0,0) becomes (0,0,1).
  s.center = relPos + relRot * s.center;
  s.rotation = glm::normalize(relRot * s.rotation);
  if (s.type == ShapeType::Mesh) {
    // Mesh vertices carry their own placement: bake it in.
    const glm::vec3 c = s.center;
    const glm::quat r = s.rotation;
    for (auto& v : s.vertices) v = c + r * v;
    // The vertices now hold the placement, so it is reset here; otherwise it would be applied
    // twice.
    s.center = glm::vec3(0.f);
    s.rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  }
  return s;
}

}  // namespace

// The state behind PhysicsSystem. Slots, not pointers, link the entries, because adding one may
// move the whole vector: a reference into `rbs` or `cols` must not be used after a call that can
// add an entry.
struct PhysicsSystem::Impl {
  PhysicsWorld world;

  // The copied settings are there to be compared with the component's, so that a sync without
  // changes makes no setter calls into the world.
  struct RbEntry {
    Rigidbody* rb = nullptr;  // null: a free slot
    std::uint64_t id = 0;
    BodyHandle body;
    // What the world was last given.
    float mass = 0.f, drag = 0.f, angularDrag = 0.f;
    bool useGravity = true, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 com{0.f};
    int layer = 0;
    bool enabled = false;
    std::uint32_t version = 0;  // the transform's version when last in step with the body
    glm::vec3 pos{0.f};
    glm::quat rot{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    // moveQueued holds a pose from MovePosition or MoveRotation until the next sync. moveWriteBack
    // then asks WriteBack to put that pose into the transform, for a kinematic body.
    bool moveQueued = false, moveWriteBack = false;
    glm::vec3 movePos{0.f};
    glm::quat moveRot{1.f, 0.f, 0.f, 0.f};
    std::vector<int> colliders;  // slots of its colliders
  };

  // `attached` means it has a body in the world, its own or a Rigidbody's; `shape` may still be -1
  // then, when there is nothing to build. `enabled` says whether that part is switched on.
  struct ColEntry {
    Collider* c = nullptr;  // null: a free slot
    std::uint64_t id = 0;
    BodyHandle body;        // its own body, or the body of its Rigidbody
    int shape = -1;
    int rb = -1;            // slot of the Rigidbody it is a shape of
    bool own = false;       // a body the collider runs itself (the character)
    bool attached = false;
    bool pending = false;
    bool enabled = false;
    bool unloading = false;  // its scene is going: its side hears nothing more
    // What the shape was built from.
    Collider::ShapeKey key;
    bool isTrigger = false;
    glm::vec3 center{0.f};
    glm::vec3 scale{1.f};
    glm::vec3 relPos{0.f};
    glm::quat relRot{1.f, 0.f, 0.f, 0.f};
    int layer = 0;
    std::uint32_t version = 0;
  };

  struct IdRef {
    bool isRb = false;
    int slot = -1;
  };

  std::vector<RbEntry> rbs;
  std::vector<int> freeRbs;
  std::vector<ColEntry> cols;
  std::vector<int> freeCols;
  std::vector<int> pending;
  std::unordered_map<std::uint64_t, IdRef> ids;
  // Rigidbodies and colliders draw from one counter, so an id names one or the other. It starts at
  // 1, which leaves 0 free to mean "no id" in ColliderFor.
  std::uint64_t nextId = 1;
  std::vector<PhysicsEvent> events;
  // Changed only in Dispatch, so IsInside answers what has been handed out, not what the world has
  // found since.
  std::unordered_set<std::uint64_t> inside;  // (trigger collider id, visitor body) pairs delivered as inside
  Stats stats;
  bool dispatching = false;
  int staticBodies = 0;

  // --- slots ------------------------------------------------------------------
  int ColSlot(Collider& c) {
    if (c.slot_.index >= 0) return c.slot_.index;
    int s;
    if (!freeCols.empty()) {
      s = freeCols.back();
      freeCols.pop_back();
    } else {
      s = static_cast<int>(cols.size());
      cols.emplace_back();
    }
    // A reused slot starts from a blank entry and gets a new id, so events that carry the old id
    // cannot name the new collider.
    cols[s] = ColEntry{};
    cols[s].c = &c;
    cols[s].id = nextId++;
    ids[cols[s].id] = IdRef{false, s};
    c.slot_.index = s;
    ++stats.colliders;
    return s;
  }

  ColEntry* Col(const Collider& c) { return c.slot_.index >= 0 ? &cols[c.slot_.index] : nullptr; }
  RbEntry* Rb(const Rigidbody& r) { return r.slot_.index >= 0 ? &rbs[r.slot_.index] : nullptr; }

  Collider* ColliderById(std::uint64_t id) const {
    auto it = ids.find(id);
    if (it == ids.end() || it->second.isRb) return nullptr;
    return cols[it->second.slot].c;
  }

  // --- bodies of Rigidbodies --------------------------------------------------
  static Rigidbody* NearestRigidbody(const Collider& c) { return c.gameObject().GetComponentInParent<Rigidbody>(); }

  // Looser than InWorld: it does not ask about the scene or a pending destroy.
  bool EligibleShape(const Collider& c) const { return !c.OwnsBody() && c.enabled() && c.gameObject().activeInHierarchy(); }

  // The collider's shape in the space of `rb`'s object; false when it has none.
  bool ShapeFor(ColEntry& e, const Rigidbody* rb, ShapeDesc& out) {
    Collider& c = *e.c;
    Transform& t = c.transform();
    // What the shape is built from is noted even if the build fails, so that SyncCollider sees no
    // difference until something really changes.
    e.scale = t.lossyScale();
    e.key = c.Key();
    e.isTrigger = c.isTrigger;
    e.center = c.center;
    e.version = t.version();
    if (!c.BuildShape(e.scale, out)) return false;
    out.isTrigger = c.isTrigger;
    out.userId = e.id;
    if (rb && &rb->gameObject() != &c.gameObject()) {
      const Transform& bt = rb->transform();
      const glm::quat inv = glm::inverse(bt.rotation());
      // The offset is in the body's turned frame but in world lengths, since the scale is already
      // in the shape. For a body at (10,0,0) without rotation, a collider at (11,0,0) gets
      // (1,0,0).
      e.relPos = inv * (t.position() - bt.position());
      e.relRot = glm::normalize(inv * t.rotation());
      out = ToBodySpace(std::move(out), e.relPos, e.relRot);
    } else {
      e.relPos = glm::vec3(0.f);
      e.relRot = glm::quat(1.f, 0.f, 0.f, 0.f);
    }
    return true;
  }

  // Takes a collider out of the world in one of three ways: a Rigidbody loses one shape, a static
  // body is destroyed, and a body the collider runs itself is left to its owner. The slot and id
  // remain, so it can be attached again.
  void Detach(ColEntry& e) {
    if (!e.attached) return;
    if (e.rb >= 0) {
      RbEntry& r = rbs[e.rb];
      if (e.shape >= 0 && world.IsAlive(e.body)) world.RemoveShape(e.body, e.shape);
      // The slot is worked out from the address, so `e` has to be an element of `cols`, not a
      // copy.
      std::erase(r.colliders, static_cast<int>(&e - cols.data()));
    } else if (!e.own && world.IsAlive(e.body)) {
      world.DestroyBody(e.body);
      --staticBodies;
    }
    e.attached = false;
    e.body = {};
    e.shape = -1;
    e.rb = -1;
  }

  // Gives the live body of a Rigidbody and makes it on first need, with all its shapes at once.
  // The handle is empty only after TearDown or if the world gives none.
  BodyHandle EnsureBody(Rigidbody& rb) {
    if (rb.slot_.index == kGone) return {};
    if (RbEntry* r = Rb(rb)) {
      if (world.IsAlive(r->body)) return r->body;
      FreeRigidbody(*r, rb, true);  // its body was destroyed behind its back: make a new one
    }
    int s;
    if (!freeRbs.empty()) {
      s = freeRbs.back();
      freeRbs.pop_back();
    } else {
      s = static_cast<int>(rbs.size());
      rbs.emplace_back();
    }
    rbs[s] = RbEntry{};
    RbEntry& r = rbs[s];
    r.rb = &rb;
    r.id = nextId++;
    ids[r.id] = IdRef{true, s};
    rb.slot_.index = s;
    ++stats.rigidbodies;

    Transform& t = rb.transform();
    BodyDesc d;
    r.pos = d.position = t.position();
    r.rot = d.rotation = t.rotation();
    r.scale = t.lossyScale();
    r.version = t.version();
    // Keeps the mass above zero: 0 or a negative value becomes 0.001. SyncRigidbody uses the same
    // floor, or it would see a change each time.
    r.mass = d.mass = std::max(rb.mass, 1e-3f);
    r.isKinematic = d.isKinematic = rb.isKinematic;
    r.useGravity = d.useGravity = rb.useGravity;
    r.drag = d.drag = rb.drag;
    r.angularDrag = d.angularDrag = rb.angularDrag;
    r.constraints = rb.constraints;
    d.freezePosition = Frozen(rb.constraints, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                              RigidbodyConstraints::FreezePositionZ);
    d.freezeRotation = Frozen(rb.constraints, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                              RigidbodyConstraints::FreezeRotationZ);
    r.com = d.centerOfMass = rb.centerOfMass;
    // A layer outside the range is pulled to the nearest end, so 40 becomes 31.
    r.layer = d.layer = std::clamp(rb.gameObject().layer(), 0, 31);
    r.enabled = d.enabled = InWorld(rb);
    d.userId = r.id;

    // Its colliders: those below it whose nearest Rigidbody it is.
    std::vector<int> mine;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
      // With a second Rigidbody further down, the colliders below that one are left to it.
      if (!EligibleShape(*c) || NearestRigidbody(*c) != &rb) continue;
      int cs = ColSlot(*c);
      ColEntry& e = cols[cs];
      // It may have been a static body of its own until now; that has to go, or it would be in the
      // world twice.
      Detach(e);
      ShapeDesc shape;
      if (!ShapeFor(e, &rb, shape)) continue;
      // Counts on the world numbering the shapes in the order of this list.
      e.shape = static_cast<int>(d.shapes.size());
      d.shapes.push_back(std::move(shape));
      mine.push_back(cs);
    }
    r.body = world.CreateBody(d);
    for (int cs : mine) {
      ColEntry& e = cols[cs];
      e.attached = true;
      // Its slot may still be in the `pending` list; ProcessPending passes over it there because
      // it is attached.
      e.pending = false;
      e.rb = s;
      e.body = r.body;
      e.enabled = true;
      e.layer = r.layer;
      r.colliders.push_back(cs);
    }
    return r.body;
  }

  // By slot: making the body may grow the collider table.
  void AttachToRigidbody(int slot, Rigidbody& rb) {
    EnsureBody(rb);
    ColEntry& e = cols[slot];
    if (e.attached) return;  // the body took it in when it was made
    RbEntry& r = *Rb(rb);
    ShapeDesc shape;
    if (!ShapeFor(e, &rb, shape)) return;
    // The world may refuse the shape with a negative number; the collider then stays unattached.
    e.shape = world.AddShape(r.body, shape);
    e.attached = e.shape >= 0;
    if (!e.attached) return;
    e.rb = rb.slot_.index;
    e.body = r.body;
    e.enabled = true;
    e.layer = r.layer;
    r.colliders.push_back(slot);
  }

  void AttachStatic(ColEntry& e) {
    Collider& c = *e.c;
    ShapeDesc shape;
    // Without a Rigidbody the shape stays in the collider's own space, and the body itself takes
    // the transform's pose.
    if (!ShapeFor(e, nullptr, shape)) return;
    Transform& t = c.transform();
    BodyDesc d;
    d.position = t.position();
    d.rotation = t.rotation();
    d.layer = e.layer = std::clamp(c.gameObject().layer(), 0, 31);
    d.enabled = e.enabled = InWorld(c);
    d.userId = e.id;
    d.shapes.push_back(std::move(shape));
    e.body = world.CreateBody(d);
    e.shape = 0;
    e.rb = -1;
    e.attached = true;
    ++staticBodies;
  }

  void Attach(int slot) {
    Collider& c = *cols[slot].c;
    if (c.OwnsBody()) return;
    if (Rigidbody* rb = NearestRigidbody(c))
      AttachToRigidbody(slot, *rb);
    else
      AttachStatic(cols[slot]);
  }

  void ProcessPending() {
    if (pending.empty()) return;
    // The list is moved out first because attaching can queue more colliders, which would change
    // it during the loop. Those wait for the next call.
    auto batch = std::move(pending);
    pending.clear();
    for (int s : batch) {
      ColEntry& e = cols[s];
      e.pending = false;
      // An entry may have been freed, attached or switched off since it was queued. One that is
      // out of the world is just dropped; its OnEnable queues it again.
      if (!e.c || e.attached || !InWorld(*e.c)) continue;
      Attach(s);
    }
  }

  void Queue(ColEntry& e) {
    if (e.pending) return;
    e.pending = true;
    pending.push_back(static_cast<int>(&e - cols.data()));
  }

  // --- keeping the world in step ----------------------------------------------
  void SyncRigidbody(RbEntry& r) {
    // Passes on what changed in the component since the last call. Each cached value is updated in
    // the same statement or block as the world, so the two stay equal.
    Rigidbody& rb = *r.rb;
    const BodyHandle b = r.body;
    const float mass = std::max(rb.mass, 1e-3f);
    if (mass != r.mass) world.SetMass(b, r.mass = mass);
    if (rb.isKinematic != r.isKinematic) world.SetKinematic(b, r.isKinematic = rb.isKinematic);
    if (rb.useGravity != r.useGravity) world.SetUseGravity(b, r.useGravity = rb.useGravity);
    if (rb.drag != r.drag) world.SetDrag(b, r.drag = rb.drag);
    if (rb.angularDrag != r.angularDrag) world.SetAngularDrag(b, r.angularDrag = rb.angularDrag);
    if (rb.constraints != r.constraints) {
      r.constraints = rb.constraints;
      world.SetFreeze(b,
                      Frozen(r.constraints, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                             RigidbodyConstraints::FreezePositionZ),
                      Frozen(r.constraints, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                             RigidbodyConstraints::FreezeRotationZ));
    }
    if (rb.centerOfMass != r.com) world.SetCenterOfMass(b, r.com = rb.centerOfMass);
    const int layer = std::clamp(rb.gameObject().layer(), 0, 31);
    if (layer != r.layer) {
      world.SetLayer(b, r.layer = layer);
      for (int cs : r.colliders) cols[cs].layer = layer;
    }

    Transform& t = rb.transform();
    if (t.version() != r.version) {
      // Moved by code (a teleport, a kinematic mover, a traffic path).
      const glm::vec3 p = t.position();
      const glm::quat q = t.rotation();
      // The version also goes up for changes that leave the pose alone, such as scale, so the pose
      // itself is compared before the body is moved.
      if (!SamePose(p, q, r.pos, r.rot)) {
        if (r.isKinematic)
          world.MoveKinematic(b, p, q);
        else
          world.SetPose(b, p, q);
        r.pos = p;
        r.rot = q;
      }
      const glm::vec3 scale = t.lossyScale();
      if (scale != r.scale) {
        r.scale = scale;
        for (int cs : r.colliders) cols[cs].version = t.version() - 1;  // re-checked below
      }
      r.version = t.version();
    }
    // Comes after the transform check, so a queued move wins over a transform changed before the
    // same sync.
    if (r.moveQueued) {
      r.moveQueued = false;
      if (r.isKinematic) {
        world.MoveKinematic(b, r.movePos, r.moveRot);
        // WriteBack does not read the pose of kinematic bodies, so without this flag the transform
        // would stay behind.
        r.moveWriteBack = true;
      } else {
        world.SetPose(b, r.movePos, r.moveRot);
      }
    }
  }

  void RebuildShape(ColEntry& e) {
    Collider& c = *e.c;
    if (e.shape >= 0) world.RemoveShape(e.body, e.shape);
    ShapeDesc shape;
    // With nothing to build the shape is -1, but the collider stays attached, so a later change of
    // its key brings a shape back.
    e.shape = ShapeFor(e, e.rb >= 0 ? rbs[e.rb].rb : nullptr, shape) ? world.AddShape(e.body, shape) : -1;
    (void)c;
  }

  void SyncCollider(ColEntry& e) {
    Collider& c = *e.c;
    Transform& t = c.transform();
    // These are plain fields that do not touch the transform's version, so they are compared on
    // each sync.
    bool rebuild = !(c.Key() == e.key) || c.isTrigger != e.isTrigger || c.center != e.center;
    if (t.version() != e.version) {
      e.version = t.version();
      if (e.rb >= 0) {
        RbEntry& r = rbs[e.rb];
        if (NearestRigidbody(c) != r.rb) {  // moved to another body
          Detach(e);
          // Queued, not attached here: attaching may grow `cols` while Sync is looping over it.
          // The second ProcessPending in Sync picks it up.
          Queue(e);
          return;
        }
        if (t.lossyScale() != e.scale) rebuild = true;
        if (&r.rb->gameObject() != &c.gameObject()) {
          const Transform& bt = r.rb->transform();
          const glm::quat inv = glm::inverse(bt.rotation());
          const glm::vec3 relPos = inv * (t.position() - bt.position());
          const glm::quat relRot = glm::normalize(inv * t.rotation());
          // Only the pose relative to the body counts. When a car drives from x = 0 to x = 50, a
          // child collider 1 ahead of it is still 1 ahead, and nothing is rebuilt.
          if (!SamePose(relPos, relRot, e.relPos, e.relRot)) rebuild = true;
        }
      } else {
        if (NearestRigidbody(c)) {  // now below a Rigidbody: joins its body
          Detach(e);
          Queue(e);
          return;
        }
        world.SetPose(e.body, t.position(), t.rotation());
        if (t.lossyScale() != e.scale) rebuild = true;
      }
    }
    // A shape of a Rigidbody takes the body's layer, whatever its own object says; SyncRigidbody
    // looks after that.
    if (e.rb < 0) {
      const int layer = std::clamp(c.gameObject().layer(), 0, 31);
      if (layer != e.layer) world.SetLayer(e.body, e.layer = layer);
    }
    if (rebuild) RebuildShape(e);
  }

  void Sync() {
    // New colliders come in first, then bodies, then shapes: SyncRigidbody marks the colliders of
    // a rescaled body for the check that follows.
    ProcessPending();
    for (RbEntry& r : rbs)
      if (r.rb && r.enabled) SyncRigidbody(r);
    for (ColEntry& e : cols)
      if (e.c && e.attached && !e.own && e.enabled) SyncCollider(e);
    ProcessPending();  // colliders that changed bodies above
  }

  void WriteBack() {
    for (RbEntry& r : rbs) {
      if (!r.rb || !r.enabled) continue;
      Transform& t = r.rb->transform();
      if (r.isKinematic) {
        if (!r.moveWriteBack) continue;
        r.moveWriteBack = false;
        t.SetPositionAndRotation(r.movePos, r.moveRot);
        r.pos = r.movePos;
        r.rot = r.moveRot;
        r.version = t.version();
        continue;
      }
      const glm::vec3 p = world.Position(r.body);
      const glm::quat q = world.Rotation(r.body);
      // Nothing is written for a body that did not move, so its transform's version stays and the
      // next sync has less to do.
      if (p == r.pos && q == r.rot) continue;
      t.SetPositionAndRotation(p, q);
      r.pos = p;
      r.rot = q;
      // Takes over the version that this very write produced. Otherwise the next Sync would read
      // the simulation's result as a move made by code.
      r.version = t.version();
    }
  }

  // --- events -------------------------------------------------------------------
  static std::uint64_t PairKey(std::uint64_t triggerId, BodyHandle visitor) {
    // Example: trigger id 3 and a visitor with index 5, generation 1 give 3 * 2^32 + 20480 + 1.
    // The generation tells apart visitors that use the same index one after the other.
    return (triggerId << 32) ^ (static_cast<std::uint64_t>(visitor.index) << 12) ^ visitor.generation;
  }

  // Names the exact collider if its id is still known, else falls back on the body: the static or
  // self-run collider itself, or the first one listed for the Rigidbody. Null when nothing is left
  // to name.
  Collider* ColliderFor(const PhysicsEventSide& side) const {
    if (side.shapeUserId)
      if (Collider* c = ColliderById(side.shapeUserId)) return c;
    auto it = ids.find(side.bodyUserId);
    if (it == ids.end()) return nullptr;
    if (!it->second.isRb) return cols[it->second.slot].c;
    for (int cs : rbs[it->second.slot].colliders)
      if (cols[cs].c) return cols[cs].c;
    return nullptr;
  }

  // The objects told about a collider's contacts: its own, and its body's.
  int Receivers(Collider& c, SceneObject* out[2]) const {
    int n = 0;
    if (c.slot_.index >= 0 && cols[c.slot_.index].unloading) return 0;
    auto add = [&](SceneObject& o) {
      if (!o.activeInHierarchy() || o.destroyPending() || !o.scene() || !o.scene()->isLive()) return;
      // A collider on the Rigidbody's own object would otherwise be told twice.
      if (n == 1 && out[0] == &o) return;
      out[n++] = &o;
    };
    add(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody()) add(rb->gameObject());
    return n;
  }

  template <class Fn>
  void Tell(Collider& c, Fn&& fn) {
    SceneObject* objs[2];
    const int n = Receivers(c, objs);
    for (int i = 0; i < n; ++i) Lifecycle::ForEachComponent(*objs[i], fn);
  }

  void Dispatch(const std::vector<PhysicsEvent>& list) {
    dispatching = true;
    for (const PhysicsEvent& e : list) {
      if (e.type == PhysicsEventType::CollisionEnter) {
        Collider* a = ColliderFor(e.a);
        Collider* b = ColliderFor(e.b);
        if (!a || !b) continue;
        ++stats.collisionEnters;
        // Each side sees the contact from its own end, so velocity and normal change sign: a
        // relative velocity of (0,-5,0) reaches `a` as (0,5,0) and `b` unchanged.
        Collision toA{b, b->attachedRigidbody(), -e.relativeVelocity, e.point, e.normal};
        Collision toB{a, a->attachedRigidbody(), e.relativeVelocity, e.point, -e.normal};
        Tell(*a, [&](Component& c) { c.OnCollisionEnter(toA); });
        Tell(*b, [&](Component& c) { c.OnCollisionEnter(toB); });
        continue;
      }
      const bool enter = e.type == PhysicsEventType::TriggerEnter;
      // The set is updated before anyone is told, so IsInside already gives the new answer within
      // the callbacks. It is also updated when a side can no longer be named and no one is told.
      const std::uint64_t key = PairKey(e.a.shapeUserId, e.b.body);
      if (enter)
        inside.insert(key);
      else
        inside.erase(key);
      Collider* trigger = ColliderById(e.a.shapeUserId);
      Collider* other = ColliderFor(e.b);
      if (!trigger || !other) continue;
      if (enter) {
        ++stats.triggerEnters;
        Tell(*trigger, [&](Component& c) { c.OnTriggerEnter(*other); });
        Tell(*other, [&](Component& c) { c.OnTriggerEnter(*trigger); });
      } else {
        ++stats.triggerExits;
        Tell(*trigger, [&](Component& c) { c.OnTriggerExit(*other); });
        Tell(*other, [&](Component& c) { c.OnTriggerExit(*trigger); });
      }
    }
    dispatching = false;
  }

  // Exits queued by a removal, handed out now (a collider being destroyed).
  void FlushExits() {
    // Keeps a Dispatch from starting inside another one when a callback destroys a collider.
    if (dispatching) return;  // they come out with the next step
    std::vector<PhysicsEvent> list;
    world.DrainEvents(list);
    if (!list.empty()) Dispatch(list);
  }

  // --- teardown ---------------------------------------------------------------------
  void FreeCollider(ColEntry& e, Collider& c) {
    // The id goes first, while the entry still holds it. The slot may remain in `pending`; the
    // empty entry, or a new owner that is already attached, makes that harmless.
    ids.erase(e.id);
    e = ColEntry{};
    freeCols.push_back(c.slot_.index);
    c.slot_.index = -1;
    --stats.colliders;
  }

  // Clears only the tables; the caller deals with the body in the world. `requeue` is false when
  // the colliders should not come back as static bodies.
  void FreeRigidbody(RbEntry& r, Rigidbody& rb, bool requeue) {
    for (int cs : r.colliders) {
      ColEntry& e = cols[cs];
      e.attached = false;
      e.body = {};
      e.shape = -1;
      e.rb = -1;
      if (e.c && requeue) Queue(e);  // a collider that stays becomes a static body of its own
    }
    ids.erase(r.id);
    r = RbEntry{};
    freeRbs.push_back(rb.slot_.index);
    rb.slot_.index = -1;
    --stats.rigidbodies;
  }

  // A Rigidbody going: its body leaves the world (exits handed out now, while
  // its colliders can still be named), its colliders that stay become static.
  void TearDown(Rigidbody& rb) {
    RbEntry& r = rbs[rb.slot_.index];
    if (world.IsAlive(r.body)) world.DestroyBody(r.body);
    FlushExits();
    // Looked up afresh: callbacks run by FlushExits may have made new bodies and grown `rbs`,
    // which would leave `r` dangling.
    FreeRigidbody(rbs[rb.slot_.index], rb, true);
    rb.slot_.index = kGone;  // calls from here on (other components' OnDestroy) make no new body
  }

  std::uint64_t LinkOwnBody(Collider& c, BodyHandle body) {
    // `own` keeps Sync and Detach away from the body, so whoever made it must move and destroy it.
    ColEntry& e = cols[ColSlot(c)];
    e.own = true;
    e.attached = true;
    e.enabled = true;
    e.body = body;
    e.shape = 0;
    e.rb = -1;
    return e.id;
  }
};

// ============================================================================

PhysicsSystem& PhysicsSystem::Instance() {
  // Never deleted, so components destroyed while the program exits can still reach it.
  static PhysicsSystem* s = new PhysicsSystem();
  return *s;
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsWorld& PhysicsSystem::world() { return impl_->world; }

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }

// Transforms are written before the events go out, so callbacks find the objects where the step
// left them.
void PhysicsSystem::FixedStep(float dt) {
  Impl& m = *impl_;
  m.Sync();
  m.world.Step(dt);
  m.WriteBack();
  m.world.DrainEvents(m.events);
  if (!m.events.empty()) {
    // The list is moved out so that the loop in Dispatch runs over a vector nobody else can reach.
    auto list = std::move(m.events);
    m.events.clear();
    m.Dispatch(list);
    m.events = std::move(list);  // keep the capacity
    m.events.clear();
  }
}

void PhysicsSystem::SceneWillUnload(Scene& scene) {
  // Its objects are about to go: what they were in or held is news for none
  // of them (objects kept alive still hear that they left).
  Impl& m = *impl_;
  // Has to run before the objects are destroyed. Receivers then gives no one to tell for these
  // colliders, while the other side of a pair still hears.
  for (auto& e : m.cols)
    if (e.c && e.c->gameObject().scene() == &scene) e.unloading = true;
}

// Asking may create the Rigidbody's body. Without a Rigidbody, the first attached collider on or
// below the object decides; one still in the queue is not found, so sync first.
BodyHandle PhysicsSystem::BodyOf(const SceneObject& object) const {
  Impl& m = *impl_;
  if (Rigidbody* rb = object.GetComponentInParent<Rigidbody>()) return m.EnsureBody(*rb);
  for (Collider* c : object.GetComponentsInChildren<Collider>(true)) {
    if (Impl::ColEntry* e = m.Col(*c); e && e->attached) return e->body;
  }
  return {};
}

// A negative shape, or one whose id is unknown, falls back on naming a collider by the body.
Collider* PhysicsSystem::ColliderOf(BodyHandle body, int shape) const {
  const Impl& m = *impl_;
  if (!m.world.IsAlive(body)) return nullptr;
  if (shape >= 0)
    if (Collider* c = m.ColliderById(m.world.ShapeUserId(body, shape))) return c;
  PhysicsEventSide side;
  side.bodyUserId = m.world.UserId(body);
  return m.ColliderFor(side);
}

Rigidbody* PhysicsSystem::RigidbodyOf(BodyHandle body) const {
  const Impl& m = *impl_;
  if (!m.world.IsAlive(body)) return nullptr;
  auto it = m.ids.find(m.world.UserId(body));
  return it != m.ids.end() && it->second.isRb ? m.rbs[it->second.slot].rb : nullptr;
}

bool PhysicsSystem::IsInside(const Collider& trigger, BodyHandle visitor) const {
  const Impl& m = *impl_;
  // A collider without an entry has had no events handed out.
  if (trigger.slot_.index < 0) return false;
  return m.inside.count(Impl::PairKey(m.cols[trigger.slot_.index].id, visitor)) > 0;
}

PhysicsSystem::Stats PhysicsSystem::stats() const {
  Stats s = impl_->stats;
  s.staticBodies = impl_->staticBodies;
  return s;
}

// ============================================================================
// The components' side.

void Collider::OnEnable() {
  if (OwnsBody()) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  auto& e = m.cols[m.ColSlot(*this)];
  if (!e.attached) {
    // The body is made at the next sync, which checks again whether the collider is in the world.
    m.Queue(e);
    return;
  }
  if (e.enabled) return;
  // Sync skips a collider while it is off. Its entry still holds the old version and key, so the
  // next sync catches up with what changed meanwhile.
  e.enabled = true;
  if (e.rb >= 0) {
    if (e.shape >= 0) m.world.SetShapeEnabled(e.body, e.shape, true);
  } else {
    m.world.SetEnabled(e.body, true);
  }
}

// Only switches the shape or body off; entry and body are kept for OnEnable. A collider still in
// the queue needs nothing here, as ProcessPending will drop it.
void Collider::OnDisable() {
  if (OwnsBody() || slot_.index < 0) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  auto& e = m.cols[slot_.index];
  if (!e.attached || !e.enabled) return;
  e.enabled = false;
  if (e.rb >= 0) {
    if (e.shape >= 0) m.world.SetShapeEnabled(e.body, e.shape, false);
  } else {
    m.world.SetEnabled(e.body, false);
  }
}

void Collider::OnDestroy() {
  if (slot_.index < 0) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  // Its whole body going with it: take the body down first, while the
  // collider can still be named to whoever it leaves.
  if (const int rbSlot = m.cols[slot_.index].rb; rbSlot >= 0)
    if (Rigidbody* rb = m.rbs[rbSlot].rb; rb && rb->gameObject().destroyPending()) m.TearDown(*rb);
  // Indexed again on each of these lines because TearDown and FlushExits run callbacks that may
  // grow `cols`. The entry is freed last, so the exits can still name this collider.
  m.Detach(m.cols[slot_.index]);
  m.FlushExits();
  m.FreeCollider(m.cols[slot_.index], *this);
}

// Covers a collider whose OnDestroy did not free its entry. It runs no callbacks, since the object
// is already being destroyed.
Collider::~Collider() {
  if (slot_.index < 0) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  auto& e = m.cols[slot_.index];
  m.Detach(e);
  m.FreeCollider(e, *this);
}

// Once attached, the entry decides, even if the object has since been moved below another
// Rigidbody; the hierarchy is asked only before that.
Rigidbody* Collider::attachedRigidbody() const {
  if (slot_.index >= 0) {
    auto& m = *PhysicsSystem::Instance().impl_;
    const auto& e = m.cols[slot_.index];
    if (e.attached) return e.rb >= 0 ? m.rbs[e.rb].rb : nullptr;
  }
  if (OwnsBody()) return nullptr;
  return gameObject().GetComponentInParent<Rigidbody>();
}

BodyHandle Rigidbody::handle() const {
  auto& m = *PhysicsSystem::Instance().impl_;
  BodyHandle h = m.EnsureBody(const_cast<Rigidbody&>(*this));
  // Settings changed since the last sync reach the world before the caller uses the handle, so a
  // force added right after a new mass acts on that mass.
  if (h) m.SyncRigidbody(m.rbs[slot_.index]);
  return h;
}

// Makes the body, together with its colliders' shapes, without waiting for a sync.
void Rigidbody::Awake() { handle(); }

void Rigidbody::OnEnable() {
  auto& m = *PhysicsSystem::Instance().impl_;
  if (!m.EnsureBody(*this)) return;
  auto& r = m.rbs[slot_.index];
  // A body just made by EnsureBody may be on already, with the right pose.
  if (r.enabled) return;
  r.enabled = true;
  // Back where its transform is now.
  Transform& t = transform();
  r.pos = t.position();
  r.rot = t.rotation();
  r.version = t.version();
  // Sync passes over a body that is off, so its pose may be old. It is set before the body is
  // switched on, so the body does not appear at the old place.
  m.world.SetPose(r.body, r.pos, r.rot);
  m.world.SetEnabled(r.body, true);
}

void Rigidbody::OnDisable() {
  if (slot_.index < 0) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  auto& r = m.rbs[slot_.index];
  if (!r.enabled) return;
  r.enabled = false;
  m.world.SetEnabled(r.body, false);
}

void Rigidbody::OnDestroy() {
  if (slot_.index >= 0) PhysicsSystem::Instance().impl_->TearDown(*this);
}

Rigidbody::~Rigidbody() {
  if (slot_.index < 0) return;
  auto& m = *PhysicsSystem::Instance().impl_;
  auto& r = m.rbs[slot_.index];
  // No exits are handed out here; they stay with the world until events are next drained.
  if (m.world.IsAlive(r.body)) m.world.DestroyBody(r.body);
  // Colliders still listed are being freed with the same object.
  m.FreeRigidbody(r, *this, false);
}

// This and the calls below go through handle(), so they may create the body and always sync it
// first.
glm::vec3 Rigidbody::velocity() const { return PhysicsSystem::Instance().world().LinearVelocity(handle()); }
void Rigidbody::SetVelocity(glm::vec3 v) { PhysicsSystem::Instance().world().SetLinearVelocity(handle(), v); }
glm::vec3 Rigidbody::angularVelocity() const { return PhysicsSystem::Instance().world().AngularVelocity(handle()); }
void Rigidbody::SetAngularVelocity(glm::vec3 w) { PhysicsSystem::Instance().world().SetAngularVelocity(handle(), w); }
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) { PhysicsSystem::Instance().world().AddForce(handle(), force, mode); }
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  PhysicsSystem::Instance().world().AddForceAtPosition(handle(), force, worldPoint, mode);
}
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) { PhysicsSystem::Instance().world().AddTorque(handle(), torque, mode); }

void Rigidbody::MovePosition(glm::vec3 position) {
  if (!handle()) return;
  auto& r = PhysicsSystem::Instance().impl_->rbs[slot_.index];
  if (!r.moveQueued) r.moveRot = rotation();
  r.movePos = position;
  r.moveQueued = true;
}

void Rigidbody::MoveRotation(glm::quat q) {
  if (!handle()) return;
  auto& r = PhysicsSystem::Instance().impl_->rbs[slot_.index];
  if (!r.moveQueued) r.movePos = position();
  r.moveRot = glm::normalize(q);
  r.moveQueued = true;
}

// Reads the body, not the transform; between a step and its WriteBack the two can differ.
glm::vec3 Rigidbody::position() const { return PhysicsSystem::Instance().world().Position(handle()); }
glm::quat Rigidbody::rotation() const { return PhysicsSystem::Instance().world().Rotation(handle()); }
void Rigidbody::Sleep() { PhysicsSystem::Instance().world().Sleep(handle()); }
void Rigidbody::WakeUp() { PhysicsSystem::Instance().world().WakeUp(handle()); }
bool Rigidbody::IsSleeping() const { return PhysicsSystem::Instance().world().IsSleeping(handle()); }

std::uint64_t PhysicsSystem::LinkOwnBody(Collider& c, BodyHandle body) { return impl_->LinkOwnBody(c, body); }

}  // namespace eng
