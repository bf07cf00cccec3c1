/*
 * Holds the vehicle test, the stop and the camera gate that stunt triggers call, keeping no state
 * of its own. TakeOverCamera works on the caller's flag and reference, so each gate remembers its
 * own vehicle.
 */
#include "game/dealership/StuntVehicle.h"

#include "engine/vehicle/DrivingCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"

namespace game {

eng::SceneObject* StuntVehicle::VehicleOf(eng::Collider& other) {
  // A car may carry several colliders, so the object with the rigidbody decides. If that object
  // lacks the tag, the collider's own tag is not tried.
  if (eng::Rigidbody* body = other.attachedRigidbody()) return VehicleOf(body->gameObject());
  return VehicleOf(other.gameObject());
}

eng::SceneObject* StuntVehicle::VehicleOf(eng::SceneObject& other) {
  return other.CompareTag(kTag) ? &other : nullptr;
}

void StuntVehicle::Stop(eng::SceneObject* vehicle) {
  if (!vehicle) return;
  if (auto* body = vehicle->GetComponent<eng::Rigidbody>()) {
    // Zeroing the velocities stops the car now; the raised drag and full brake keep it from
    // rolling on.
    body->drag = 5.f;
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
  }
  if (auto* car = vehicle->GetComponent<eng::CarController>()) {
    car->brakeInput = 1.f;
    car->canControl = false;
    car->maxEngineSoundVolume = 0.f;
    car->idleEngineSoundVolume = 0.f;
  }
}

eng::SceneObject* StuntVehicle::TakeOverCamera(eng::Collider& other, bool& taken, eng::Ref<eng::SceneObject>& vehicle,
                                              eng::SceneObject* drivingControls, eng::DrivingCamera* drivingCamera) {
  if (taken) return nullptr;
  eng::SceneObject* v = VehicleOf(other);
  if (!v) return nullptr;
  // Set only once a vehicle is confirmed, so other objects passing through do not use up the gate.
  taken = true;
  vehicle = v;
  if (drivingControls) drivingControls->SetActive(false);
  if (drivingCamera) drivingCamera->SetMode(eng::DrivingCameraMode::Fixed);
  return v;
}

}  // namespace game
