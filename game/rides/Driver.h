#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Animator;
class CharacterMotor;
class SceneObject;
}  // namespace eng

namespace game {

// The intro driver of a player's very first ride: walked by the player (the
// joystick or the keys) to the marker by the driver's door, where a trigger
// tagged "Sit" seats it and the vehicle is handed over.
class Driver : public eng::Component {
 public:
  static constexpr const char* kSitTag = "Sit";

  eng::Ref<eng::SceneObject> drivingCamera;
  eng::Ref<eng::SceneObject> driverCamera;
  eng::Ref<eng::SceneObject> drivingCanvas;
  eng::Ref<eng::SceneObject> driverCanvasControl;
  eng::Ref<eng::CharacterMotor> walkingControl;
  eng::Ref<eng::SceneObject> sittingPointParticle;
  eng::Ref<eng::Transform> driverSitPosition;
  eng::Ref<eng::SceneObject> cutsceneCamera;
  eng::Ref<eng::Animator> animator;
  bool triggerd = false;
  static inline eng::Ref<Driver> Instance;

  void VehicleControlsOn();
  void DriverSittingInVehicle();
  void DisableRootMotion();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
