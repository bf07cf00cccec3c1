#pragma once

namespace eng {
class SceneObject;
}

namespace game {

class ParkingManager;

// The parking lot's screens, bound to its controller: on the driving
// overlay the pause and boost buttons and the speed read-out; over the
// scene the cash, the parkings count and the fill bar; the complete, failed,
// pause and boost panels; the loading screen and the fade on top.
class ParkingPanels {
 public:
  static void Build(ParkingManager& m, eng::SceneObject* drivingOverlay);
};

}  // namespace game
