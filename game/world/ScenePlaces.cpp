/*
 * Turns yaws, anchors and sizes into placed objects and trigger volumes. Marker takes its rotation
 * from Yaw, and the shorter TriggerBox works out a centre and passes it to the longer one. Nothing
 * is kept between calls.
 */
#include "game/world/ScenePlaces.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/kit/TownLayout.h"

namespace game {

glm::quat ScenePlaces::Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }

glm::vec3 ScenePlaces::Ahead(float yaw, float metres) {
  // The 2D forward's second component is the world's Z, so the result stays level.
  const glm::vec2 f = TownLayout::Forward(yaw);
  return glm::vec3(f.x, 0.f, f.y) * metres;
}

glm::vec3 ScenePlaces::AnchorAt(const TownLayout& town, const std::string& name, float* yaw) {
  const TownLayout::Anchor* a = town.FindAnchor(name);
  // The yaw is written even when the anchor is missing, so the caller never reads a stale value.
  if (yaw) *yaw = a ? a->yaw : 0.f;
  return a ? a->position : glm::vec3(0.f);
}

eng::SceneObject* ScenePlaces::Marker(eng::SceneObject* parent, const std::string& name, glm::vec3 at, float yaw) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  o->transform().SetPositionAndRotation(at, Yaw(yaw));
  return o;
}

eng::BoxCollider* ScenePlaces::TriggerBox(eng::SceneObject* o, glm::vec3 size) {
  // A height of 3 gives a centre of 1.5, so the box spans 0 to 3.
  return TriggerBox(o, size, {0.f, size.y * 0.5f, 0.f});
}

eng::BoxCollider* ScenePlaces::TriggerBox(eng::SceneObject* o, glm::vec3 size, glm::vec3 center) {
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = center;
  return box;
}

}  // namespace game
