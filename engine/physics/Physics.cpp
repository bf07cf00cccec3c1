/*
 * Offers physics queries and settings as static calls, passing them to the world inside the one
 * PhysicsSystem. A raycast first brings the world in step with the transforms, then turns the body
 * and shape it hit back into components. Layer numbers are checked here before they reach the
 * world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {
constexpr float kFarthest = 1e5f;  // an "infinite" ray still has to end somewhere

bool ValidLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

Transform* Physics::Hit::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
  PhysicsSystem& sys = PhysicsSystem::Instance();
  sys.SyncTransforms();
  // Infinity and NaN both become kFarthest, and a finite 250000 is cut to 100000.
  const float dist = std::isfinite(maxDistance) ? maxDistance : kFarthest;
  auto h = sys.world().Raycast(origin, direction, std::min(dist, kFarthest), layerMask, hitTriggers);
  if (!h) return false;
  // Reached on a hit only; after a miss the caller's `hit` is unchanged.
  hit = Hit{};
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  hit.collider = sys.ColliderOf(h->body, h->shape);
  // The collider knows its Rigidbody; the look-up by body serves when no collider could be named.
  hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : sys.RigidbodyOf(h->body);
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask) {
  Hit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, false);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::EngineLog("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                     ") names a layer outside 0..31; ignored");
    return;
  }
  // The world stores "may collide", the opposite of "ignore", hence the negation here and in the
  // getter.
  PhysicsSystem::Instance().world().SetLayerCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // A bad layer reads as "not ignored", without a log line.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !PhysicsSystem::Instance().world().GetLayerCollision(a, b);
}

glm::vec3 Physics::gravity() { return PhysicsSystem::Instance().world().Gravity(); }
void Physics::SetGravity(const glm::vec3& g) { PhysicsSystem::Instance().world().SetGravity(g); }

}  // namespace eng
