#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Waypoint;

// A path follower (traffic cars, pedestrians, passengers): each physics step
// it heads straight for its current point at `speed` and turns to face it;
// within `changePointDistance` of the point it picks the next one by the
// first mode switched on, in the order sequence (back and forth), repeat
// (loop), random. With no mode on it stops at its point. Nothing happens
// while `wayPoint` is unset. It moves its transform; a traffic car's
// kinematic body follows.
class Movement : public eng::Component {
 public:
  float speed = 0.f;                  // m/s
  eng::Ref<Waypoint> wayPoint;        // the path followed
  bool sequence = false;              // back and forth
  bool random = false;
  bool repeat = false;                // loop
  float changePointDistance = 0.2f;   // how close counts as reached
  float smoothRotationSpeed = 0.5f;
  int currentPoint = 0;               // index of the point aimed at
  float distanceWaypoint = 0.f;       // the last measured distance to the current point
  int randomPointIndex = 0;           // the last random pick
  bool reverse = false;               // walking the path backwards (back and forth)

  void FixedUpdate() override;

  // The turn of one step: from `current` towards `wanted` by at most
  // `secondsSinceStart` x `smoothRotationSpeed` degrees; `wanted` itself once
  // the two agree or the allowance covers the whole turn.
  static glm::quat Turn(const glm::quat& current, const glm::quat& wanted, float secondsSinceStart,
                        float smoothRotationSpeed);

 private:
  void ChoosePoint(int count);
};

}  // namespace game
