/*
 * Builds a roster vehicle as the player's car in two stages: first the object in its style and
 * paint, then its mass and driving tuning. The index goes through VehicleRoster::ValidIndex before
 * any roster look-up, and the one checked index picks both the looks and the tuning.
 */
#include "game/world/ChosenVehicle.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"
#include "game/world/VehicleRoster.h"
#include "game/world/WorldPieces.h"

namespace game {

int ChosenVehicle::Index() { return VehicleRoster::ValidIndex(GameConstants::selectedVehicle); }

eng::CarController* ChosenVehicle::Build(eng::SceneObject* parent, const std::string& name, int index, const glm::vec3& position,
                                         float yawDegrees) {
  index = VehicleRoster::ValidIndex(index);
  const VehicleRoster::Vehicle& v = VehicleRoster::At(index);
  eng::CarController* car = WorldPieces::PlayerCar(parent, name, v.style, v.paint, position, yawDegrees);
  const eng::VehicleTuning tuning = VehicleRoster::DrivingTuningFor(index);
  // The body takes the same mass figure the tuning carries; a car without a Rigidbody skips this
  // and still gets its tuning.
  if (auto* body = car->gameObject().GetComponent<eng::Rigidbody>()) body->mass = tuning.mass;
  car->SetTuning(tuning);
  return car;
}

}  // namespace game
