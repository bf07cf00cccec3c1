#include "engine/vehicle/CameraBoom.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

float CameraBoom::FreeLength(const glm::vec3& pivot, const glm::vec3& wanted) const {
  const float full = glm::length(wanted - pivot);
  if (full < 1e-4f) return full;
  SweepHit hit;
  const PhysicsWorld& world = PhysicsSystem::Instance().world();
  if (!world.SweepSphere(pivot, wanted, radius, LayerMask::kDefaultRaycastLayers, {}, staticOnly, hit)) return full;
  return std::clamp(hit.fraction * full, 0.f, full);
}

glm::vec3 CameraBoom::Place(const glm::vec3& pivot, const glm::vec3& wanted, float dt, bool snap) {
  const glm::vec3 arm = wanted - pivot;
  const float full = glm::length(arm);
  if (full < 1e-4f) {
    length_ = full;
    return wanted;
  }
  const float free = std::max(std::min(FreeLength(pivot, wanted), full), std::min(shortest, full));
  // In at once; back out gently after a wall held it in (a longer arm the
  // camera asks for with nothing in the way, a zoom, is taken at once).
  if (snap || length_ < 0.f || free <= length_ || !held_) length_ = free;
  else length_ = std::min(free, length_ + easeOutSpeed * std::max(dt, 0.f));
  held_ = length_ < full - 1e-3f;
  return pivot + arm / full * length_;
}

}  // namespace eng
