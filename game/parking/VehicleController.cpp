/*
 * Ties one parking car to the engine's body and car controller and to ParkingManager. Awake looks
 * up both components on the car's own object, and everything after that tests each reference, so a
 * car lacking either skips that part. The control switch-offs are undone by GetControlsBack, while
 * reaching the finish volume freezes the car with no counterpart here.
 */
#include "game/parking/VehicleController.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/parking/ParkingManager.h"

namespace game {

ENG_REFLECTION(VehicleController) {
  t.Field("rigidbody", &VehicleController::rigidbody).Field("vehicleControl", &VehicleController::vehicleControl);
  t.Op("ControlsOff", &VehicleController::ControlsOff).Op("GetControlsBack", &VehicleController::GetControlsBack);
}

void VehicleController::Awake() {
  rigidbody = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
  vehicleControl = eng::Ref<eng::CarController>(GetComponent<eng::CarController>());
}

// A car enabled later replaces the earlier one as Instance.
void VehicleController::OnEnable() { Instance = eng::Ref<VehicleController>(this); }

void VehicleController::Start() {
  if (vehicleControl) vehicleControl->StartEngine();
}

void VehicleController::OnDestroy() {
  // Clears Instance just when it still points here, so destroying a replaced car leaves its
  // successor registered.
  if (Instance.get() == this) Instance = {};
}

void VehicleController::ControlsOff() {
  if (rigidbody) {
    rigidbody->SetVelocity(glm::vec3(0.f));
    rigidbody->SetAngularVelocity(glm::vec3(0.f));
    rigidbody->drag = kControlsOffDrag;
  }
  if (vehicleControl) {
    vehicleControl->canControl = false;
    vehicleControl->ReleaseInputs();
  }
}

void VehicleController::GetControlsBack() {
  // Sets drag to 0 whatever it was before ControlsOff.
  if (rigidbody) rigidbody->drag = 0.f;
  if (vehicleControl) vehicleControl->canControl = true;
}

void VehicleController::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag(kFinishTag)) return;
  ParkingManager* manager = ParkingManager::Instance.get();
  // A run already parked or failed ignores the volume, so it cannot be completed twice or after a
  // failure.
  if (!manager || manager->parked() || manager->failed()) return;
  manager->BeforeLevelCompleteAction();
  if (manager->FinalParkingObject) {
    const glm::vec3 spot = manager->FinalParkingObject->position();
    glm::vec3 at = transform().position();
    at.x = spot.x;
    at.z = spot.z;
    transform().SetPosition(at);
    transform().SetRotation(manager->FinalParkingObject->rotation());
  }
  if (rigidbody) {
    rigidbody->SetVelocity(glm::vec3(0.f));
    // Or-ing the flag in keeps constraints the body already had.
    rigidbody->constraints = rigidbody->constraints | eng::RigidbodyConstraints::FreezePosition;
  }
  if (vehicleControl) {
    vehicleControl->ReleaseInputs();
    vehicleControl->KillEngine();
  }
  other.gameObject().SetActive(false);
}

}  // namespace game
