#pragma once
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
class BoxCollider;
class SceneObject;
}  // namespace eng

namespace game {

class TownLayout;

// Placing a scene's named spots: anchors of the town, markers (empty objects
// standing somewhere, facing somewhere) and trigger volumes on them. Yaws are
// degrees about Y; yaw 0 looks down −Z.
class ScenePlaces {
 public:
  static glm::quat Yaw(float degrees);
  // The ground direction of `yaw`, `metres` long.
  static glm::vec3 Ahead(float yaw, float metres);
  // The anchor's position (and yaw); the origin and 0 when the town has none.
  static glm::vec3 AnchorAt(const TownLayout& town, const std::string& name, float* yaw = nullptr);
  // An empty object `name` under `parent` at `at`, turned to `yaw`.
  static eng::SceneObject* Marker(eng::SceneObject* parent, const std::string& name, glm::vec3 at, float yaw = 0.f);
  // A trigger box on `o`, standing on the object's origin (its centre half
  // its height up) unless `center` is given.
  static eng::BoxCollider* TriggerBox(eng::SceneObject* o, glm::vec3 size);
  static eng::BoxCollider* TriggerBox(eng::SceneObject* o, glm::vec3 size, glm::vec3 center);
};

}  // namespace game
