#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CarController;
class Text;
}  // namespace eng

namespace game {

// A second speed label for the ride vehicle, refreshed every frame with the
// read-out's rule: up to 35 km/h as it is, the excess above at a tenth
// (`speedCheck`), whole numbers ("{0:0}": 35 shows 35, 45 shows 36, 135
// shows 45). It follows the vehicle the ride controller drives, so a vehicle
// change carries it over.
class DragHandler : public eng::Component {
 public:
  eng::Ref<eng::CarController> vehicleController;
  eng::Ref<eng::Text> textSpeed;
  float speed = 0.f;       // km/h shown
  float speedCheck = 0.f;  // the compressed excess above 35 (0 at or below)

  // The value shown for a true `kmh`, and the compressed excess it carries.
  static float Shown(float kmh, float* excess = nullptr);

  void Start() override;
  void Update() override;
};

}  // namespace game
