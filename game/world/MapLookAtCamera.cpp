/*
 * Places the map camera over the target and the arrow above it each frame, both from the same
 * position and heading. Without a target the arrow is hidden and the camera stays where it was;
 * without an arrow only the camera moves.
 */
#include "game/world/MapLookAtCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

ENG_REFLECTION(MapLookAtCamera) {
  t.Field("target", &MapLookAtCamera::target).Field("arrow", &MapLookAtCamera::arrow).Field("headingUp", &MapLookAtCamera::headingUp);
}

// Both parts are negated because heading 0 faces -Z: a forward of (0, 0, -1) gives 0 degrees, (-1,
// 0, 0) gives 90 and (1, 0, 0) gives -90.
float MapLookAtCamera::HeadingOf(glm::vec3 f) {
  // From the forward on the ground, so a car on a slope still turns by its heading alone.
  return (f.x == 0.f && f.z == 0.f) ? 0.f : glm::degrees(std::atan2(-f.x, -f.z));
}

void MapLookAtCamera::Update() {
  eng::Transform* t = target.get();
  eng::Transform* a = arrow.get();
  if (a && a->gameObject().activeSelf() != (t != nullptr)) a->gameObject().SetActive(t != nullptr);
  if (!t) return;
  const glm::vec3 p = t->position();
  const float yaw = HeadingOf(t->forward());
  // The camera keeps its own y, so the target's climbs and drops do not change the map's height.
  transform().SetPositionAndRotation(glm::vec3(p.x, transform().position().y, p.z),
                                     eng::EulerToQuat(glm::vec3(-90.f, headingUp ? yaw : 0.f, 0.f)));
  if (!a) return;
  float size = 1.f;
  // The arrow grows with the view to keep its share of the map: an orthographic size of 50 gives 2
  // x 50 x 0.14 = 14. Without a Camera the size stays 1.
  if (const auto* cam = gameObject().GetComponent<eng::Camera>()) size = 2.f * cam->orthographicSize * kArrowShare;
  a->SetPositionAndRotation(p + glm::vec3(0.f, kArrowLift, 0.f), eng::EulerToQuat(glm::vec3(0.f, yaw, 0.f)));
  a->SetLocalScale(glm::vec3(size, 1.f, size));
}

}  // namespace game
