/*
 * Keeps an arrow floating over a target. Build makes the root and its hidden arrow, and LateUpdate
 * then moves the root and switches the arrow to match the target's state.
 */
#include "game/world/WorldMarker.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/kit/PropKit.h"

namespace game {

ENG_REFLECTION(WorldMarker) {
  t.Field("target", &WorldMarker::target).Field("height", &WorldMarker::height).Field("arrow", &WorldMarker::arrow);
}

WorldMarker* WorldMarker::Build(eng::SceneObject* parent, const glm::vec4& color) {
  eng::SceneObject* root = eng::SceneObject::Create("WorldMarker", parent);
  auto* marker = root->AddComponent<WorldMarker>();
  eng::SceneObject* arrow = PropKit::GoalArrow(root, glm::vec3(0.f), color);
  arrow->SetName("Arrow");
  arrow->SetActive(false);
  marker->arrow = eng::Ref<eng::SceneObject>(arrow);
  return marker;
}

bool WorldMarker::showing() const { return arrow && arrow->activeSelf(); }

void WorldMarker::LateUpdate() {
  const bool on = target && target->gameObject().activeInHierarchy();
  // Moved before the arrow is switched on, so it does not appear at its old place. Without a live
  // target the root stays where it was.
  if (on) transform().SetPosition(target->position() + glm::vec3(0.f, height, 0.f));
  if (arrow && arrow->activeSelf() != on) arrow->SetActive(on);
}

}  // namespace game
