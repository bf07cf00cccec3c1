#pragma once

namespace eng {
class SceneObject;
}

namespace game {

class CareerModeTimer;
class Manager;
class Refueling;
class RewardedAdScenario;

// The screens of a ride scene: the driving interface (fuel gauge and its
// warning, minimap frame, clock, cash and ride count, engine start, respawn
// and pause), the intro's walking overlay, and every panel of the ride's
// ends, fuel and adverts, with their buttons bound to the controller's
// operations. Fills the controller's (and the gauge's, clock's and offer's)
// screen fields.
class RidePanels {
 public:
  struct Built {
    eng::SceneObject* drivingCanvas = nullptr;
    eng::SceneObject* driverCanvas = nullptr;
    eng::SceneObject* minimap = nullptr;  // the frame's image area: RawImage of the map camera
    eng::SceneObject* speedLabel = nullptr;
  };
  static Built Build(Manager& m, Refueling& fuel, CareerModeTimer* clock, RewardedAdScenario& offer);
};

}  // namespace game
