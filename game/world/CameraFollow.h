#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// A camera that orbits `target` with the mouse (or a dragging finger) at a
// fixed distance, looking at it. `y` is the pitch (positive looks down on the
// target from above), `x` the yaw (growing turns the view clockwise seen from
// above); both in degrees.
class CameraFollow : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;  // the transform orbited
  float distance = 5.f;
  float rotationDamping = 10.f;     // degrees per unit of input axis
  float yMinLimit = -20.f;
  float yMaxLimit = 80.f;
  float x = 0.f;
  float y = 0.f;

  // After every movement of the frame.
  void LateUpdate() override;
};

}  // namespace game
