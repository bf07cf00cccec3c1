#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/CarController.h"

namespace eng {

class Button;
class CarRescue;
class Text;
class DrivingCamera;
class HoldButton;
class SceneObject;

// The on-screen controls of a drive, for touch screens (the mouse works too):
// steer left and right, gas, brake (reverse once stopped), handbrake, held
// with any number of fingers at once, and a camera button that cycles the
// driving camera, a reset button for a stuck car, and a speedometer. Each frame they hand what is held to the car as its
// on-screen input; the car takes it only while the player has control.
class DrivingControls : public Component {
 public:
  Ref<CarController> car;
  Ref<DrivingCamera> drivingCamera;
  Ref<HoldButton> steerLeft;
  Ref<HoldButton> steerRight;
  Ref<HoldButton> gas;
  Ref<HoldButton> brake;
  Ref<HoldButton> handbrake;
  Ref<Button> cameraButton;
  Ref<Button> resetButton;   // puts a stuck car back on the road (through `rescue`)
  Ref<CarRescue> rescue;
  Ref<Text> speedometer;     // the car's speed, whole km/h
  // When set, the controls drive whichever car `drivingCamera` follows (a
  // scene that hands the camera from car to car needs no wiring of its own).
  bool followCameraTarget = false;

  // Cycles the driving camera's modes (the camera button's binding).
  void ChangeCamera();
  // Puts the car back on the road (the reset button's binding).
  void ResetCar();
  // What the controls hold right now.
  CarController::Pedals Pedals() const;

  // The usual layout on `canvas` (an object with a Canvas): steering bottom
  // left, pedals and handbrake bottom right, the camera and reset buttons top
  // right, the speedometer bottom centre.
  static DrivingControls* Build(SceneObject& canvas, CarController* car, DrivingCamera* camera);

  void Update() override;
  void OnDisable() override;
};

}  // namespace eng
