#pragma once

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class CareerModeTimer;
class Manager;
class Refueling;
class RewardedAdScenario;

// The screens of a ride scene, bound to the controller's operations, filling
// the controller's (and the gauge's, clock's and offer's) screen fields.
// Hud puts the ride's read-outs on the driving overlay round its controls
// and minimap: pause top left above the overlay's minimap frame, the fuel
// gauge and its warning under it, the clock top centre (career only), cash
// and ride count top right beside the camera button, the speed where the
// controls keep their dial, and the engine-start button; it returns the
// speed text. Panels builds every panel of the ride's ends, fuel and
// adverts, the bar before the next ride, the fade and the loading screen.
class RidePanels {
 public:
  static eng::Text* Hud(Manager& m, Refueling& fuel, CareerModeTimer* clock, eng::SceneObject* overlay,
                        eng::SceneObject* minimapFrame);
  static void Panels(Manager& m, Refueling& fuel, CareerModeTimer* clock, RewardedAdScenario& offer);
};

}  // namespace game
