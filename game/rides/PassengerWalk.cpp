/*
 * Moves a walker in a straight line through all three dimensions, while its facing stays level.
 */
#include "game/rides/PassengerWalk.h"

#include "engine/core/Transform.h"

namespace game {

float PassengerWalk::Step(eng::Transform& walker, const glm::vec3& target, float speed, float dt, bool face) {
  const glm::vec3 from = walker.position();
  const glm::vec3 to = target - from;
  const float distance = glm::length(to);
  if (face && glm::length(glm::vec2(to.x, to.z)) > 1e-3f)
    walker.LookAt(glm::vec3(target.x, from.y, target.z));
  const float step = speed * dt;
  // At 1.5 m/s and a dt of 0.02 the step is 0.03, so a walker 0.02 m away lands on the target and
  // 0 is returned. The second test keeps a near-zero distance out of the division.
  const glm::vec3 next = distance <= step || distance < 1e-6f ? target : from + to / distance * step;
  walker.SetPosition(next);
  return glm::distance(next, target);
}

}  // namespace game
