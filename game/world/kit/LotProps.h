#pragma once
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// The furniture of car parks and yards: traffic cones, striped barriers,
// planters, low walls and the glowing frame that marks a bay to park in.
// Each is one subtree placed at `position` and turned by `yaw` degrees (its
// front is its forward, -Z). Cones and barriers are light props with solid
// colliders a car knocks into; the frame has no collider and may move.
class LotProps {
 public:
  static constexpr float kBarrierLength = 2.4f;
  static constexpr float kWallHeight = 1.1f;

  static eng::SceneObject* Cone(eng::SceneObject* parent, const glm::vec3& position);
  // Three cones in a short row across the lane (about 2 m wide).
  static eng::SceneObject* ConeRow(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // A red-and-white striped board on two feet, kBarrierLength long along local X.
  static eng::SceneObject* Barrier(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // A concrete trough of shrubs `length` metres long along local X.
  static eng::SceneObject* Planter(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length);
  // A low brick wall with a coping, `length` metres along local X.
  static eng::SceneObject* Wall(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length);
  // A glowing outline `size` (x wide, y deep) lying on the ground, with a
  // bright chevron at its open end pointing in (towards -Z).
  static eng::SceneObject* BayFrame(eng::SceneObject* parent, const glm::vec3& position, float yaw, glm::vec2 size,
                               const glm::vec4& color);
};

}  // namespace game
