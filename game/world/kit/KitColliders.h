#pragma once
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// How every kit builder gives its pieces colliders: static boxes in the
// object's space. Solid ones are obstacles the nav-mesh bake goes round;
// walkable ones are the ground (roads, pavements, plots) it bakes as surface.
class KitColliders {
 public:
  // A solid box (a wall, a kerb stone, a bench): centre and full size.
  static void Solid(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size);
  // An upright round solid (a lamp post, a trunk) from the object's origin
  // up: a car glancing off it slides along instead of catching a corner.
  static void Post(eng::SceneObject* object, float radius, float height);
  // Ground people and cars move on; its top is the surface.
  static void Walkable(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size);
  // Solid ground that is not baked for walking (the grass round the town:
  // cars may cross it, routes keep to streets, pavements and plots).
  static void Ground(eng::SceneObject* object, const glm::vec3& center, const glm::vec3& size);
};

}  // namespace game
