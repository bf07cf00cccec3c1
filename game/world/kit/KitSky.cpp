#include "game/world/kit/KitSky.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace eng {

SceneObject* KitSky::Daylight(SceneObject* parent, float shadowDistance) {
  Look look;
  look.shadowDistance = shadowDistance;
  return Daylight(parent, look);
}

SceneObject* KitSky::Daylight(SceneObject* parent, const Look& look) {
  RenderSettings::ambientLight = look.ambient;
  RenderSettings::fog = true;
  RenderSettings::fogColor = kSkyColor;
  RenderSettings::fogStartDistance = look.fogStart;
  RenderSettings::fogEndDistance = look.fogEnd;
  SceneObject* sun = SceneObject::Create("Sun", parent);
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(kSunDirection), glm::vec3(0, 1, 0)));
  auto* light = sun->AddComponent<Light>();
  light->intensity = look.sunIntensity;
  light->shadowDistance = look.shadowDistance;
  return sun;
}

}  // namespace eng
