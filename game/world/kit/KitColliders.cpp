/*
 * Attaches colliders to kit pieces; the box variants share one helper and differ only in two
 * flags: Solid is an obstacle, Walkable is surface, and Ground is neither.
 */
#include "game/world/kit/KitColliders.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {
namespace {

void Add(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size, bool walkable, bool obstacle) {
  if (!object) return;
  auto* box = object->AddComponent<eng::BoxCollider>();
  box->center = center;
  box->size = size;
  box->walkable = walkable;
  box->navObstacle = obstacle;
}

}  // namespace

void KitColliders::Solid(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, false, true);
}

void KitColliders::Post(eng::SceneObject* object, float radius, float height) {
  if (!object) return;
  auto* post = object->AddComponent<eng::CapsuleCollider>();
  post->radius = radius;
  // A capsule cannot be shorter than its two round ends: radius 0.5 with height 0.6 becomes height
  // 1.0. The centre uses this adjusted height, so the foot stays at the origin and the extra goes
  // upwards.
  post->height = std::max(height, 2.f * radius);
  post->center = {0.f, post->height * 0.5f, 0.f};
  post->navObstacle = true;
}

void KitColliders::Walkable(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, true, false);
}

void KitColliders::Ground(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, false, false);
}

}  // namespace game
