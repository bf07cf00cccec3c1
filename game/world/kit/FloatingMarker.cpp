/*
 * Drives the marker's motion: Start records the resting height and yaw, and Update works out each
 * frame's pose from them.
 */
#include "game/world/kit/FloatingMarker.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENG_REFLECTION(FloatingMarker) {
  t.Field("bobHeight", &FloatingMarker::bobHeight)
      .Field("bobPerSecond", &FloatingMarker::bobPerSecond)
      .Field("spinSpeed", &FloatingMarker::spinSpeed);
}

void FloatingMarker::Start() {
  baseY_ = transform().localPosition().y;
  yaw_ = transform().localEulerAngles().y;
}

void FloatingMarker::Update() {
  glm::vec3 p = transform().localPosition();
  // Measured from baseY_, not from last frame's height, so the bob cannot drift; at the default
  // 0.6 a full bob takes about 1.67 seconds.
  p.y = baseY_ + bobHeight * std::sin(eng::Time::time * bobPerSecond * glm::two_pi<float>());
  transform().SetLocalPosition(p);
  yaw_ = std::fmod(yaw_ + spinSpeed * eng::Time::deltaTime, 360.f);
  transform().SetLocalEulerAngles({0.f, yaw_, 0.f});
}

}  // namespace game
