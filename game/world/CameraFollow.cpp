#include "game/world/CameraFollow.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(CameraFollow) {
  t.Field("target", &CameraFollow::target)
      .Field("distance", &CameraFollow::distance)
      .Field("rotationDamping", &CameraFollow::rotationDamping)
      .Field("yMinLimit", &CameraFollow::yMinLimit)
      .Field("yMaxLimit", &CameraFollow::yMaxLimit)
      .Field("x", &CameraFollow::x)
      .Field("y", &CameraFollow::y);
}

void CameraFollow::LateUpdate() {
  eng::Transform* t = target.get();
  if (!t) return;
  x += eng::Input::GetAxis("Mouse X") * rotationDamping;
  y -= eng::Input::GetAxis("Mouse Y") * rotationDamping;
  if (y < -360.f) y += 360.f;
  if (y > 360.f) y -= 360.f;
  y = std::clamp(y, yMinLimit, std::max(yMinLimit, yMaxLimit));

  // Our axes are right-handed with forward -Z: looking down is a negative
  // turn about X, turning clockwise a negative turn about Y.
  const glm::quat rotation = eng::EulerToQuat(glm::vec3(-y, -x, 0.f));
  // The camera sits `distance` behind itself (+Z is back), so it faces the target.
  transform().SetPositionAndRotation(t->position() + rotation * glm::vec3(0.f, 0.f, distance), rotation);
}

}  // namespace game
