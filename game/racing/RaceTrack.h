#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class SceneObject;
struct RoadSpot;
}

namespace game {

class RaceCourse;

// The sprint course's place, built from the town kit's road tiles and props
// along a RaceCourse: the road on the grass, barriers on the outside of
// every bend and along the straights, the painted grid and start line, the
// finish arch over the chequered line, spectators at the start, the
// roundabout and the finish, and the houses and trees of the town's
// outskirts beside the road.
class RaceTrack {
 public:
  // The ground direction (x, z) to the right of `heading`.
  static glm::vec2 RightOf(glm::vec2 heading);
  // Where grid slot `slot` stands: a staggered grid, one car a row, left and
  // right in turn, so cars closing on the racing line never meet side by side.
  static glm::vec3 GridSlot(const RaceCourse& course, int slot, float firstRow, float rowGap, float columnOffset);

  static void Road(eng::SceneObject* root, const RaceCourse& course);
  static void Barriers(eng::SceneObject* root, const RaceCourse& course);
  static void StartGrid(eng::SceneObject* root, const RaceCourse& course, const std::vector<glm::vec3>& slots);
  // The arch over the finish line; returns the arch.
  static eng::SceneObject* FinishArch(eng::SceneObject* root, const RaceCourse& course);
  static void Spectators(eng::SceneObject* root, const RaceCourse& course);
  static void Outskirts(eng::SceneObject* root, const RaceCourse& course);
  // The racing line drawn for the map camera only (the route line's layer).
  static void MapLine(eng::SceneObject* root, const RaceCourse& course);
  // Where a lost car goes back on the course: points along the racing line
  // every few metres, each faced the way the race goes.
  static std::vector<eng::RoadSpot> RescueSpots(const RaceCourse& course);
};

}  // namespace game
