#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CarController;
class Collider;
class Rigidbody;
}  // namespace eng

namespace game {

// On each drivable vehicle of the parking lot. Only the vehicle in use is
// switched on, so Instance is the one the player drives (set again each time
// a vehicle is switched on). Touching the spot's "FinishPoint" volume parks
// the car: the controller takes over (ParkingManager::BeforeLevelCompleteAction),
// the car is set square in the spot at its own height, its position frozen
// (rotation free), the engine stopped and the volume switched off, so the
// spot is reached once per load.
class VehicleController : public eng::Component {
 public:
  static inline const std::string kFinishTag = "FinishPoint";
  static constexpr float kControlsOffDrag = 5.f;

  static inline eng::Ref<VehicleController> Instance;

  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<eng::CarController> vehicleControl;

  // Stops the car dead and out of the player's hands (drag 5).
  void ControlsOff();
  // Drag 0 and the player's hands back on the wheel.
  void GetControlsBack();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnDestroy() override;
};

}  // namespace game
