#pragma once
#include "engine/core/Component.h"

namespace eng {
class DrivingCamera;
}

namespace game {

// One per vehicle: the third-person view the driving camera takes for it.
// The parking and ride modes read it whenever they take a vehicle into use.
class CameraSettings : public eng::Component {
 public:
  float distance = 6.5f;  // m along the camera's arm
  float height = 1.4f;    // m: the arm's pivot above the vehicle
  float angle = 12.f;     // degrees the camera looks down

  // Gives `camera` this vehicle's distance, height and pitch.
  void ApplyTo(eng::DrivingCamera& camera) const;
};

}  // namespace game
