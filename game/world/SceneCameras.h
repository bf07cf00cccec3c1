#pragma once
#include <string>

#include <glm/glm.hpp>

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace game {

// The cameras a scene looks through. Every one leaves out the route line's
// layer ("Line"): the line is drawn by the map camera only. They clear to
// the kit's sky colour.
class SceneCameras {
 public:
  // A camera on `o`, tagged "MainCamera".
  static eng::Camera* View(eng::SceneObject* o);
  // A camera `name` under `parent` looking at `at` from `from`, switched off
  // until a conversation or cut scene shows it.
  static eng::SceneObject* CloseUp(eng::SceneObject* parent, const std::string& name, glm::vec3 from, glm::vec3 at);
  // Takes the route line's layer out of `camera`'s mask.
  static void HideRouteLine(eng::Camera& camera);
};

}  // namespace game
