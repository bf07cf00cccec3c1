#include "game/world/OrbitalFollow.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace game {

ENG_REFLECTION(OrbitalFollow) {
  t.Field("target", &OrbitalFollow::target)
      .Field("radius", &OrbitalFollow::radius)
      .Field("height", &OrbitalFollow::height)
      .Field("lookHeight", &OrbitalFollow::lookHeight)
      .Field("orbitAngle", &OrbitalFollow::orbitAngle)
      .Field("recenterToTargetHeading", &OrbitalFollow::recenterToTargetHeading)
      .Field("recenterTime", &OrbitalFollow::recenterTime);
}

void OrbitalFollow::LateUpdate() {
  eng::Transform* t = target.get();
  if (!t) return;
  // Keep the angle in -180..180 so easing back takes the short way round.
  orbitAngle = std::remainder(orbitAngle, 360.f);
  if (recenterToTargetHeading && recenterTime > 0.f) orbitAngle *= std::exp(-eng::Time::deltaTime / recenterTime);

  const glm::vec3 f = t->forward();
  const float heading = std::atan2(-f.x, -f.z);  // radians about +Y; 0 looks along -Z
  const float yaw = heading - glm::radians(orbitAngle);
  const glm::vec3 behind(std::sin(yaw), 0.f, std::cos(yaw));  // the target's back, turned by the orbit
  const glm::vec3 focus = t->position() + glm::vec3(0.f, lookHeight, 0.f);
  transform().SetPosition(t->position() + behind * radius + glm::vec3(0.f, height, 0.f));
  transform().LookAt(focus);
}

}  // namespace game
