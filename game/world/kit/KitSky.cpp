#include "game/world/kit/KitSky.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace eng {

SceneObject* KitSky::Daylight(SceneObject* parent, float shadowDistance) {
  RenderSettings::ambientLight = {0.68f, 0.67f, 0.72f};
  RenderSettings::fog = true;
  RenderSettings::fogColor = kSkyColor;
  RenderSettings::fogStartDistance = 70.f;
  RenderSettings::fogEndDistance = 300.f;
  SceneObject* sun = SceneObject::Create("Sun", parent);
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(kSunDirection), glm::vec3(0, 1, 0)));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.68f;
  light->shadowDistance = shadowDistance;
  return sun;
}

}  // namespace eng
