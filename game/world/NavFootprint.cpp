/*
 * Adds a box collider marked as a navigation obstacle and disables it in Awake, so the bake must
 * come first.
 */
#include "game/world/NavFootprint.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

ENG_REFLECTION(NavFootprint) { (void)t; }

NavFootprint* NavFootprint::On(eng::SceneObject* o, glm::vec3 size) {
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->size = size;
  // A height of 2 puts the centre at 1, spanning 0 to 2.
  box->center = {0.f, size.y * 0.5f, 0.f};
  box->navObstacle = true;
  return o->AddComponent<NavFootprint>();
}

void NavFootprint::Awake() {
  if (auto* box = GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace game
