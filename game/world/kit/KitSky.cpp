/*
 * Turns a Look into lighting: ambient and fog go into static RenderSettings, where a later call
 * replaces them, while intensity and shadow range go on the Light of a new object, so each call
 * adds another sun.
 */
#include "game/world/kit/KitSky.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace game {

eng::SceneObject* KitSky::Daylight(eng::SceneObject* parent, float shadowDistance) {
  Look look;
  look.shadowDistance = shadowDistance;
  return Daylight(parent, look);
}

eng::SceneObject* KitSky::Daylight(eng::SceneObject* parent, const Look& look) {
  eng::RenderSettings::ambientLight = look.ambient;
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = kSkyColor;
  eng::RenderSettings::fogStartDistance = look.fogStart;
  eng::RenderSettings::fogEndDistance = look.fogEnd;
  eng::SceneObject* sun = eng::SceneObject::Create("Sun", parent);
  // quatLookAt expects a unit vector, and kSunDirection is slightly longer than 1.
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(kSunDirection), glm::vec3(0, 1, 0)));
  auto* light = sun->AddComponent<eng::Light>();
  light->intensity = look.sunIntensity;
  light->shadowDistance = look.shadowDistance;
  return sun;
}

}  // namespace game
