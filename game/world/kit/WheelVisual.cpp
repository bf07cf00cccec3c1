/*
 * Turns steering, rolling and suspension travel into the local transform of one drawn wheel, and
 * registers its fields for reflection.
 */
#include "game/world/kit/WheelVisual.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

ENG_REFLECTION(WheelVisual) {
  t.Field("steers", &WheelVisual::steers)
      .Field("left", &WheelVisual::left)
      .Field("radius", &WheelVisual::radius)
      .Field("restPosition", &WheelVisual::restPosition);
}

void WheelVisual::SetPose(float steerDegrees, float spinDegrees, float lift) {
  // Rolling forward (-Z) turns the top of the wheel forward: negative about +X.
  const glm::quat steer = glm::angleAxis(glm::radians(steerDegrees), glm::vec3(0, 1, 0));
  const glm::quat spin = glm::angleAxis(glm::radians(-spinDegrees), glm::vec3(1, 0, 0));
  // Spin applies first and steer second, so the axle turns with the steering. The position is set
  // from restPosition, so repeated calls don't add up.
  transform().SetLocalRotation(steer * spin);
  transform().SetLocalPosition(restPosition + glm::vec3(0.f, lift, 0.f));
}

}  // namespace game
