/*
 * Ends a drive home: when a vehicle enters the trigger, the car is frozen in place and the game
 * goes from the driving view back to the character on foot. Start borrows the shared objects from
 * the controller, and OnTriggerEnter uses them after ParkCar has dealt with the car. The two
 * position fields do not come from the controller and have to be set on the component itself.
 */
#include "game/dealership/Home.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/StuntVehicle.h"
#include "game/world/GpsHandler.h"
#include "game/modes/UiRefs.h"

namespace game {

ENG_REFLECTION(Home) {
  t.Field("_driverHomePosition", &Home::_driverHomePosition)
      .Field("_homePCPosition", &Home::_homePCPosition)
      .Field("driver", &Home::driver)
      .Field("driverCamera", &Home::driverCamera)
      .Field("driverCanvasControls", &Home::driverCanvasControls)
      .Field("drivingControls", &Home::drivingControls)
      .Field("drivingCamera", &Home::drivingCamera)
      .Field("_vehicleController", &Home::_vehicleController)
      .Field("vehicleRigidbody", &Home::vehicleRigidbody)
      .Field("gpsHandler", &Home::gpsHandler)
      .Field("vehicle", &Home::vehicle);
}


void Home::Start() {
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  // Without a controller the fields keep whatever the scene gave them.
  if (!m) return;
  driver = m->driver;
  driverCamera = m->driverCamera;
  driverCanvasControls = m->driverCanvasControls;
  drivingControls = m->drivingControls;
  drivingCamera = m->drivingCamera;
  gpsHandler = m->gpsHandler;
}

// Each part is optional, so a car lacking the audio child, controller or body still gets the
// remaining steps. The engine is stopped before its controller is disabled, and motion is cleared
// before the body is frozen. The drag, the constraints and the disabled controller all persist, so
// whoever makes the car drivable again must undo each of them.
void Home::ParkCar(eng::SceneObject& car) {
  if (eng::Transform* audio = car.transform().Find(kAudioChild)) audio->gameObject().SetActive(false);
  auto* controller = car.GetComponent<eng::CarController>();
  auto* body = car.GetComponent<eng::Rigidbody>();
  if (controller) controller->KillEngine();
  if (body) {
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    body->drag = kParkedDrag;
  }
  if (controller) {
    controller->canControl = false;
    controller->SetEnabled(false);
  }
  if (body) body->constraints = eng::RigidbodyConstraints::FreezeAll;
}

void Home::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject* car = StuntVehicle::VehicleOf(other);
  // Anything that is not a vehicle, such as a character walking through, is ignored.
  if (!car) return;
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  // 1. Cut to black; take hold of the car.
  if (m) m->FadeImageShort(true);
  vehicle = &car->transform();
  vehicleRigidbody = car->GetComponent<eng::Rigidbody>();
  _vehicleController = car->GetComponent<eng::CarController>();
  // 2. Park it.
  ParkCar(*car);
  // 3. On foot again, beside it, led to the computer.
  if (driver && _driverHomePosition)
    driver->transform().SetPositionAndRotation(_driverHomePosition->position(), _driverHomePosition->rotation());
  SetShown(driver, true);
  SetShown(driverCamera, true);
  SetShown(driverCanvasControls, true);
  if (m) {
    SetShown(m->miniMap, true);
    m->EnableMapDriverCamera();
  }
  if (gpsHandler) {
    // The route starts from the character now, no longer from the car.
    gpsHandler->From = driver ? &driver->transform() : nullptr;
    gpsHandler->Target = _homePCPosition;
    gpsHandler->gameObject().SetActive(true);
  }
  if (_homePCPosition) _homePCPosition->gameObject().SetActive(true);
  // The spot switches itself off so that it cannot fire again until it is reactivated. The rest of
  // this call still runs.
  gameObject().SetActive(false);
  // 4. The driving view goes.
  SetShown(drivingCamera, false);
  SetShown(drivingControls, false);
}

}  // namespace game
