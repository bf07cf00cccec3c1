/*
 * Moves an object along a path, one physics step at a time. FixedUpdate measures the distance to
 * the current point, lets ChoosePoint advance the index, steps towards the chosen point and turns
 * to face it from the new place. ChoosePoint relies on distanceWaypoint having just been measured.
 * currentPoint and reverse carry the progress between steps.
 */
#include "game/world/Movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/Waypoint.h"

namespace game {

ENG_REFLECTION(Movement) {
  t.Field("speed", &Movement::speed)
      .Field("wayPoint", &Movement::wayPoint)
      .Field("sequence", &Movement::sequence)
      .Field("random", &Movement::random)
      .Field("repeat", &Movement::repeat)
      .Field("changePointDistance", &Movement::changePointDistance)
      .Field("smoothRotationSpeed", &Movement::smoothRotationSpeed)
      .Field("currentPoint", &Movement::currentPoint)
      .Field("distanceWaypoint", &Movement::distanceWaypoint)
      .Field("randomPointIndex", &Movement::randomPointIndex)
      .Field("reverse", &Movement::reverse);
}

namespace {

// The rotation that looks along `dir` with +Y up (forward is -Z).
bool LookRotation(glm::vec3 dir, glm::quat& out) {
  const float len = glm::length(dir);
  // The negated test refuses a NaN length too; `out` is then left untouched.
  if (!(len > 1e-6f)) return false;
  dir /= len;
  glm::vec3 up(0.f, 1.f, 0.f);
  // A direction parallel to up leaves no sideways axis to build the rotation from, so Z stands in.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);  // straight up or down
  out = glm::quatLookAtRH(dir, up);
  return true;
}

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  // Landing exactly on the target prevents overshooting it.
  if (len <= maxStep || len == 0.f) return to;
  return from + d / len * maxStep;
}

}  // namespace

glm::quat Movement::Turn(const glm::quat& current, const glm::quat& wanted, float secondsSinceStart,
                         float smoothRotationSpeed) {
  // q and -q are the same rotation, hence the abs; rounding can push the dot above 1, where acos
  // gives NaN.
  const float d = std::min(1.f, std::abs(glm::dot(current, wanted)));
  const float angle = glm::degrees(2.f * std::acos(d));
  if (angle <= 1e-3f) return wanted;
  // At 0.5 degrees per second, 10 s in allows 5 degrees, so a 90 degree turn goes 5/90 of the way
  // this step; from 180 s on it completes at once.
  const float allowance = std::max(0.f, secondsSinceStart * smoothRotationSpeed);
  if (allowance >= angle) return wanted;
  return glm::normalize(glm::slerp(current, wanted, allowance / angle));
}

void Movement::ChoosePoint(int count) {
  if (distanceWaypoint > changePointDistance) return;
  const int last = count - 1;
  // At either end only the direction flips and the point is kept for that step: with three points
  // the index runs 0, 1, 2, 2, 1, 0, 0, 1.
  if (sequence) {
    if (reverse) {
      if (currentPoint == 0) reverse = false;
      else --currentPoint;
    } else {
      if (currentPoint >= last) reverse = true;
      else ++currentPoint;
    }
  } else if (repeat) {
    currentPoint = currentPoint >= last ? 0 : currentPoint + 1;
  } else if (random) {
    randomPointIndex = eng::Random::Range(0, count);
    currentPoint = randomPointIndex;
  }
}

void Movement::FixedUpdate() {
  Waypoint* path = wayPoint.get();
  if (!path) return;
  const int count = path->Count();
  if (count <= 0) return;
  // A path swapped for a shorter one: aim at its last point.
  currentPoint = std::clamp(currentPoint, 0, count - 1);

  eng::Transform& self = transform();
  const glm::vec3 here = self.position();
  auto pointAt = [&](int i) -> eng::Transform* { return path->points[static_cast<std::size_t>(i)].get(); };
  eng::Transform* point = pointAt(currentPoint);
  if (!point) return;

  // 1. Choose the point.
  distanceWaypoint = glm::distance(here, point->position());
  ChoosePoint(count);
  // The index may have changed, so the point is looked up again.
  point = pointAt(currentPoint);
  if (!point) return;
  const glm::vec3 goal = point->position();

  // 2. Move, without passing the point.
  const glm::vec3 next = MoveTowards(here, goal, speed * eng::Time::fixedDeltaTime);

  // 3. Turn: the allowance grows with the seconds since the game started
  //    (game time, as this step sees it).
  glm::quat wanted;
  // Fails once the step lands on the goal; the old rotation is then kept.
  if (LookRotation(goal - next, wanted))
    self.SetPositionAndRotation(next, Turn(self.rotation(), wanted, eng::Time::fixedTime, smoothRotationSpeed));
  else
    self.SetPosition(next);
}

}  // namespace game
