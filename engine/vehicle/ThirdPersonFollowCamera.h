#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

// Follows the on-foot player from behind and above, smoothly, looking at a
// point a little above its feet. Dragging (mouse, or a finger that did not
// land on the UI) orbits it round by "Mouse X"; when left alone while the
// target walks away from it, it swings back behind. It keeps in front of walls between it
// and the target. Put it on the object of the camera.
class ThirdPersonFollowCamera : public Component {
 public:
  Ref<SceneObject> target;
  float distance = 4.5f;       // m behind
  float height = 2.2f;         // m above the target's feet
  float lookHeight = 1.3f;     // the point looked at, above the feet
  float followSharpness = 8.f; // 1/s: how fast it catches up (higher = stiffer)
  float orbitSpeed = 4.f;      // degrees per unit of "Mouse X"
  float recenterSpeed = 60.f;  // degrees per second back behind the target (0: never)
  float recenterDelay = 1.5f;  // seconds after a drag before it swings back
  bool avoidWalls = true;

  float orbitAngle() const { return orbit_; }  // degrees from straight behind
  // Jumps to its place now (a scene start, a teleport).
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;

 private:
  float OrbitInput();
  glm::vec3 Desired(float yawDeg) const;

  float yaw_ = 0.f;    // where the camera looks from, degrees about +Y
  float orbit_ = 0.f;  // yaw_ minus the target's heading
  float sinceDrag_ = 1e9f;
  int finger_ = -1000;
  bool mouseDrag_ = false;
  bool placed_ = false;
  glm::vec3 lastTarget_{0.f};
};

}  // namespace eng
