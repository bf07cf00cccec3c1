#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class CarController;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace game {

// On every drivable ride vehicle (tag "Player"): stops the vehicle at
// passenger points ("CheckPoint") and fuel stations ("Fuel"), and hands the
// vehicle back after a passenger sat down.
class Player : public eng::Component {
 public:
  static constexpr const char* kTag = "Player";
  static constexpr const char* kFuelTag = "Fuel";
  static constexpr float kStopDrag = 5.f;
  static constexpr float kDrivingDrag = 0.015f;

  eng::Ref<eng::Rigidbody> rigidBody;
  eng::Ref<eng::Transform> vehicleDoor;                   // beside the passenger door
  eng::Ref<eng::Transform> driverSittingPositionAtStart;  // the driver's seat
  eng::Ref<eng::SceneObject> vehicleCam;                  // the driving camera
  eng::Ref<eng::SceneObject> cutSceneCamEnter;
  eng::Ref<eng::SceneObject> cutSceneCamExit;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::CarController> vehicleController;
  std::string sceneName;
  bool fuelTrigger = false;
  static inline eng::Ref<Player> Instance;

  void GetControlsBack();
  // The boarding (enter) or leaving (exit) cut-scene camera in place of the driving view.
  void ShowCutScene(bool enter);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void StopAt(const eng::Transform& spot);
};

}  // namespace game
