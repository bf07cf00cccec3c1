#pragma once
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class DrivingCamera;
class SceneObject;
}  // namespace eng

namespace game {

// What the stunt course's triggers share: which body counts as a vehicle
// (tag "Vehicle" on its body, or on the collider's own object when it has no
// body) and how a run's car is stopped.
class StuntVehicle {
 public:
  static inline const char* kTag = "Vehicle";
  // The vehicle's object behind `other`, or null when it is not a vehicle.
  static eng::SceneObject* VehicleOf(eng::Collider& other);
  static eng::SceneObject* VehicleOf(eng::SceneObject& other);
  // Drag 5, still, full brake, out of the player's hands, engine silent.
  static void Stop(eng::SceneObject* vehicle);
  // A set-piece camera gate: the first vehicle through it hides the driving
  // controls and puts the driving camera on its fixed view. Returns that
  // vehicle (remembered in `vehicle`, `taken` set), or null when the gate was
  // taken already or `other` is no vehicle.
  static eng::SceneObject* TakeOverCamera(eng::Collider& other, bool& taken, eng::Ref<eng::SceneObject>& vehicle,
                                          eng::SceneObject* drivingControls, eng::DrivingCamera* drivingCamera);
};

}  // namespace game
