#include "game/world/kit/KitColliders.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace eng {
namespace {

void Add(SceneObject* object, const glm::vec3& center, const glm::vec3& size, bool walkable, bool obstacle) {
  if (!object) return;
  auto* box = object->AddComponent<BoxCollider>();
  box->center = center;
  box->size = size;
  box->walkable = walkable;
  box->navObstacle = obstacle;
}

}  // namespace

void KitColliders::Solid(SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, false, true);
}

void KitColliders::Walkable(SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, true, false);
}

void KitColliders::Ground(SceneObject* object, const glm::vec3& center, const glm::vec3& size) {
  Add(object, center, size, false, false);
}

}  // namespace eng
