#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class CarController;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace game {

class GpsHandler;

// The dealership's parking spot for a bought car: a vehicle entering it is
// parked (silent, frozen, out of the player's hands) and the player is back
// on foot beside it, with the route line leading to the computer.
class Home : public eng::Component {
 public:
  static inline const char* kAudioChild = "All Audio Sources";
  static constexpr float kParkedDrag = 20.f;
  eng::Ref<eng::Transform> _driverHomePosition;
  eng::Ref<eng::Transform> _homePCPosition;
  eng::Ref<eng::SceneObject> driver;
  eng::Ref<eng::SceneObject> driverCamera;
  eng::Ref<eng::SceneObject> driverCanvasControls;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::SceneObject> drivingCamera;
  eng::Ref<eng::CarController> _vehicleController;
  eng::Ref<eng::Rigidbody> vehicleRigidbody;
  eng::Ref<GpsHandler> gpsHandler;
  eng::Ref<eng::Transform> vehicle;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // Parks `car` where it stands: silent, engine off, out of the player's
  // hands and frozen (also how cars in hand come back after a reload).
  static void ParkCar(eng::SceneObject& car);
};

}  // namespace game
