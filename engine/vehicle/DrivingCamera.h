#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/CameraBoom.h"

namespace eng {

class CarController;

enum class DrivingCameraMode { ThirdPerson, Fixed };

// The camera of a drive. Third person: it hangs on an arm `distance` long,
// tilted down by `pitch`, from a point `height` above the car, follows its
// position and heading smoothly and looks ahead of the car by its speed. Fixed: it holds
// a place beside the road ahead of the car and turns to watch it go by, and
// takes a new place ahead once the car is `fixedRange` away or a building
// comes between (it picks only places with a clear view of the car).
// Switching modes is immediate. The third-person arm is a CameraBoom: walls
// between the car and the camera pull it in, never through them. It moves its own object (the eng::Camera on it, added if missing).
// C (or the gamepad's Y) cycles the modes, as does the on-screen camera button.
class DrivingCamera : public Component {
 public:
  Ref<CarController> target;
  DrivingCameraMode mode = DrivingCameraMode::ThirdPerson;
  float distance = 7.5f;  // m, along the arm
  float height = 1.5f;    // m, the arm's pivot above the car
  float pitch = 12.f;     // degrees the arm looks down
  float lookAhead = 0.3f;         // seconds of travel the view leads the car by
  float maxLookAhead = 8.f;       // m
  float followSharpness = 8.f;    // 1/s: how quickly the position catches up
  float rotationSharpness = 5.f;  // 1/s: how quickly the heading catches up
  float fixedRange = 70.f;        // m
  float fixedLead = 35.f;         // m ahead of the car where a fixed camera stands
  float fixedSide = 7.f;          // m to the car's right
  float fixedHeight = 3.f;        // m above the road
  float boomRadius = 0.35f;       // m the lens keeps from walls

  // Cycles ThirdPerson -> Fixed -> ThirdPerson (the camera button).
  void ChangeCamera();
  void SetMode(DrivingCameraMode m);
  // Jumps to where the current mode wants to be, with no smoothing.
  void Snap();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Runtime {
    float yaw = 0.f;  // radians, of the heading the arm follows (0 = looking along -Z)
    glm::vec3 pivot{0.f};
    float lead = 0.f;  // m the view looks ahead of the pivot
    glm::vec3 fixedPlace{0.f};
    bool snap = true;
    CameraBoom boom;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  void FollowBehind(float dt);
  void WatchFromAside();
  bool PickFixedPlace(glm::vec3 car, glm::vec3 fwd, glm::vec3 right);
  Runtime rt_;
};

}  // namespace eng
