#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/CameraBoom.h"

namespace eng {

class SceneObject;

// A camera circling a target (the showroom backdrop of the menu, the garage).
// A drag with the mouse or one finger ("Mouse X" / "Mouse Y") turns it round
// the target and up or down; the wheel or a two-finger pinch moves it nearer
// or farther. Pitch and distance stay within their limits. With autoRotate it
// turns slowly on its own, pausing while the player drags and a little after.
// A drag that starts on a UI control is the control's, not the camera's.
// The arm is a CameraBoom: a wall behind the camera (the garage's) brings it
// nearer instead of letting it look through.
class OrbitCamera : public Component {
 public:
  Ref<SceneObject> target;
  glm::vec3 targetOffset{0.f, 0.8f, 0.f};  // the point looked at, above the target's origin
  float distance = 7.f;
  float minDistance = 3.f;
  float maxDistance = 14.f;
  float yaw = 35.f;    // degrees round the target; 0 = on the target's +Z side
  float pitch = 18.f;  // degrees above the horizon
  float minPitch = 2.f;
  float maxPitch = 75.f;
  float rotateSpeed = 3.f;   // degrees per unit of "Mouse X" / "Mouse Y"
  float zoomSpeed = 0.8f;    // m per wheel notch
  float pinchSpeed = 0.02f;  // m per window pixel the fingers move apart
  bool autoRotate = false;
  float autoRotateSpeed = 8.f;  // degrees per second
  float autoRotateDelay = 2.f;  // seconds after a drag before it turns on its own again
  bool avoidWalls = true;
  float boomRadius = 0.3f;      // m the lens keeps from walls

  // Turns by these degrees and zooms by these metres, within the limits.
  void Orbit(float yawDegrees, float pitchDegrees);
  void Zoom(float metres);
  // Where the camera stands for the current yaw, pitch and distance.
  glm::vec3 CameraPosition() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void ReadPointer();
  void Place();
  struct Runtime {
    bool dragging = false;     // a drag the camera owns is under way
    bool blocked = false;      // the press started on a UI control
    float pinch = -1.f;        // finger spread last frame (px), -1 none
    float sinceDrag = 1e9f;    // seconds since the player last dragged
    CameraBoom boom;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace eng
