#pragma once
#include <string>

#include <glm/glm.hpp>

namespace eng {
class CarController;
class SceneObject;
}  // namespace eng

namespace game {

// "The vehicle chosen in the garage", for every scene that drives it (rides,
// parking): the roster's vehicle at GameConstants::selectedVehicle (a stale
// or bad index means vehicle 0) as the player's car (WorldPieces::PlayerCar),
// in its own style and paint, driving with its tuning and the upgrades bought
// for it in the garage (VehicleRoster::DrivingTuningFor).
class ChosenVehicle {
 public:
  // The garage index a drive mode places: selectedVehicle when it is in the roster, else 0.
  static int Index();
  // Builds vehicle `index` (ValidIndex) standing at `position`, facing `yawDegrees`.
  static eng::CarController* Build(eng::SceneObject* parent, const std::string& name, int index, const glm::vec3& position,
                                   float yawDegrees);
  // Builds the chosen one (Index()).
  static eng::CarController* Build(eng::SceneObject* parent, const std::string& name, const glm::vec3& position,
                                   float yawDegrees) {
    return Build(parent, name, Index(), position, yawDegrees);
  }
};

}  // namespace game
