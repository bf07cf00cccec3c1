/*
 * Moves the object along a straight line, keeping its progress as a fraction and turning round at
 * either end.
 */
#include "engine/physics/testscenes/Shuttle.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_REFLECTION(Shuttle) { t.Field("from", &Shuttle::from).Field("to", &Shuttle::to).Field("speed", &Shuttle::speed); }

void Shuttle::FixedUpdate() {
  const float len = glm::length(to - from);
  // Equal end points would make the division below one by zero.
  if (!(len > 0.f)) return;
  // At 4 m/s over 16 m, a 0.02 s step adds 0.005.
  along_ += (back_ ? -1.f : 1.f) * speed * Time::fixedDeltaTime / len;
  if (along_ >= 1.f || along_ <= 0.f) back_ = !back_;
  along_ = std::clamp(along_, 0.f, 1.f);
  transform().SetPosition(glm::mix(from, to, along_));
}

}  // namespace eng
