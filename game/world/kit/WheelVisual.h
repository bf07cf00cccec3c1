#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// One drawn wheel of a car model. Its object sits at the wheel's centre; the
// vehicle package sets its local rotation (steer about Y, then roll about X)
// and may lift it by the suspension travel. SetPose does both from angles.
class WheelVisual : public eng::Component {
 public:
  bool steers = false;  // a front wheel
  bool left = false;    // on the car's left (-X)
  float radius = 0.34f;
  glm::vec3 restPosition{0.f};  // local, suspension at rest

  // steer: degrees, positive turns the wheel to the left; spin: degrees
  // rolled forward; lift: metres up from rest.
  void SetPose(float steerDegrees, float spinDegrees, float lift = 0.f);
};

}  // namespace game
