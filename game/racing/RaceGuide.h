#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class FinishPoint;
class RaceCourse;

// What the race asks of the player next, on the shared goal line and world
// marker: before the lights, get ready; then each bend of the course in
// driving order (a checkpoint), then the finish line; nothing once the
// player has finished.
//
// Which checkpoint is next follows the course's own promise (RaceCourse):
// the straight-line distance to the finish falls all the way along the
// racing line, so a checkpoint is still ahead exactly when it is nearer the
// finish than the car is. No lap or trigger bookkeeping: a car put back on
// the road by the rescue, or one that cut a corner, reads right at once.
class RaceGuide {
 public:
  static constexpr float kMarkerHeight = 6.f;  // m over the road: seen over the cars ahead
  static constexpr float kMarkerScale = 4.f;

  // The centre of every tile where the course turns, in driving order, past the start line.
  static std::vector<glm::vec3> Checkpoints(const RaceCourse& course);

  // The index in `checkpoints` of the next one for a car at `car`:
  // checkpoints.size() when all are behind it (the finish is next).
  static std::size_t Next(const std::vector<glm::vec3>& checkpoints, glm::vec3 finish, glm::vec3 car);

  // The goal line's text for the car before checkpoint `next` of `count`.
  static std::string Text(bool started, bool finished, std::size_t next, std::size_t count);

  // The checkpoints' objects under `world`, the goal line on `overlay` and
  // the marker over the next checkpoint.
  static void Build(eng::Scene& scene, const RaceCourse& course, eng::SceneObject* world, eng::SceneObject* overlay,
                    FinishPoint* finish);
};

}  // namespace game
