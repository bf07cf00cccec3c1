#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/CameraBoom.h"

namespace eng {

class SceneObject;

// Follows the on-foot player from behind and above, smoothly, looking at a
// point a little above its feet. The player turns it: a drag (mouse, or a
// finger that did not land on the UI) by "Mouse X", Z / C or the gamepad's
// shoulder buttons; it holds that heading while the character walks, so the
// character's camera-relative walking (W away, A / D to the sides) goes
// where the player means. With `recenterSpeed` above 0 it swings back behind a
// target walking away from it, once the player has let go for a while.
// The arm is a CameraBoom: walls pull it in. Where it would come nearer than
// `minDistance` it rises over the character instead, and if even that is too
// close the figure fades so the view is never inside it. Put it on the
// object of the camera.
class ThirdPersonFollowCamera : public Component {
 public:
  Ref<SceneObject> target;
  float distance = 4.5f;        // m behind
  float height = 2.2f;          // m above the target's feet
  float lookHeight = 1.3f;      // the point looked at, above the feet
  float followSharpness = 8.f;  // 1/s: how fast it catches up (higher = stiffer)
  float orbitSpeed = 4.f;       // degrees per unit of "Mouse X"
  float keyOrbitSpeed = 120.f;  // degrees per second while Z / C (or a shoulder button) is held
  float recenterSpeed = 0.f;    // degrees per second back behind the target (0: never)
  float recenterDelay = 1.5f;   // seconds after a drag before it swings back
  bool avoidWalls = true;
  float minDistance = 1.4f;     // m from the point looked at; nearer, the figure fades
  float fadedAlpha = 0.3f;      // the figure's opacity when the camera is that near
  float boomRadius = 0.3f;      // m the lens keeps from walls

  float orbitAngle() const { return orbit_; }  // degrees from straight behind
  // Distance from the point looked at to the camera after the last frame, m.
  float armLength() const { return arm_; }
  bool figureFaded() const { return faded_; }
  // Jumps to its place now (a scene start, a teleport).
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  float OrbitInput();
  glm::vec3 Desired(float yawDeg, float up, float back) const;
  glm::vec3 Place(const glm::vec3& look, const glm::vec3& wanted, float dt, bool snap);
  void Fade(bool on);

  float yaw_ = 0.f;    // where the camera looks from, degrees about +Y
  float orbit_ = 0.f;  // yaw_ minus the target's heading
  float sinceDrag_ = 1e9f;
  float arm_ = 0.f;
  int finger_ = -1000;
  bool mouseDrag_ = false;
  bool placed_ = false;
  bool faded_ = false;
  glm::vec3 lastTarget_{0.f};
  glm::vec3 follow_{0.f};  // the smoothed target position the arm hangs from
  CameraBoom boom_;
};

}  // namespace eng
