#include "game/world/MapLookAtCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(MapLookAtCamera) { t.Field("target", &MapLookAtCamera::target); }

void MapLookAtCamera::Update() {
  eng::Transform* t = target.get();
  if (!t) return;
  const glm::vec3 p = t->position();
  const glm::vec3 f = t->forward();
  // The heading from the forward on the ground, so a car on a slope still
  // turns the map by its heading alone.
  const float yaw = (f.x == 0.f && f.z == 0.f) ? 0.f : glm::degrees(std::atan2(-f.x, -f.z));
  transform().SetPositionAndRotation(glm::vec3(p.x, transform().position().y, p.z),
                                     eng::EulerToQuat(glm::vec3(-90.f, yaw, 0.f)));
}

}  // namespace game
