#pragma once
#include <glm/glm.hpp>

namespace eng {
class Transform;
}

namespace game {

// One frame of a passenger's walk: turn to face `target` on the ground and
// step towards it by speed × dt, never past it. Returns the distance left.
struct PassengerWalk {
  static float Step(eng::Transform& walker, const glm::vec3& target, float speed, float dt, bool face = true);
};

}  // namespace game
