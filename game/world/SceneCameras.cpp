/*
 * Sets up scene cameras with a common sky background and the route line masked out. View equips an
 * existing object, while CloseUp creates a posed child that starts inactive. Both pass their
 * camera through HideRouteLine.
 */
#include "game/world/SceneCameras.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/Layer.h"
#include "game/world/kit/KitSky.h"

namespace game {

void SceneCameras::HideRouteLine(eng::Camera& camera) {
  const int line = Layer::LineLayer();
  // A negative layer would make the shift undefined; layer 8, for example, clears bit 0x100.
  if (line >= 0) camera.cullingMask &= ~(1u << line);
}

eng::Camera* SceneCameras::View(eng::SceneObject* o) {
  o->SetTag("MainCamera");
  auto* cam = o->AddComponent<eng::Camera>();
  cam->backgroundColor = {KitSky::kSkyColor, 1.f};
  HideRouteLine(*cam);
  return cam;
}

eng::SceneObject* SceneCameras::CloseUp(eng::SceneObject* parent, const std::string& name, glm::vec3 from, glm::vec3 at) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  // `from` and `at` must differ, or the normalize divides by zero.
  o->transform().SetPositionAndRotation(from, glm::quatLookAt(glm::normalize(at - from), glm::vec3(0.f, 1.f, 0.f)));
  auto* cam = o->AddComponent<eng::Camera>();
  cam->backgroundColor = {KitSky::kSkyColor, 1.f};
  HideRouteLine(*cam);
  o->SetActive(false);
  return o;
}

}  // namespace game
