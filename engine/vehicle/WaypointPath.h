#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// A driving line: waypoints joined by straight pieces, open or closed (a lap).
// Distances are along the line, measured on the ground (x, z); on a closed
// line they wrap round.
class WaypointPath {
 public:
  struct Projection {
    float s = 0.f;         // distance along the line of the nearest point
    float distance = 0.f;  // from the point asked about, on the ground
    int segment = 0;       // the piece from waypoint `segment` to the next
    glm::vec3 point{0.f};
  };

  WaypointPath() = default;
  WaypointPath(std::vector<glm::vec3> points, bool loop);

  bool empty() const { return points_.size() < 2; }
  bool loop() const { return loop_; }
  const std::vector<glm::vec3>& points() const { return points_; }
  int segmentCount() const;
  float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
  // Distance along the line at waypoint i.
  float DistanceAt(int i) const;

  // Wraps `s` round a loop, clamps it on an open line.
  float Normalize(float s) const;
  glm::vec3 PointAt(float s) const;
  // The way the line runs at `s` (unit, on the ground).
  glm::vec3 DirectionAt(float s) const;
  // The nearest point of the whole line.
  Projection Project(glm::vec3 p) const;
  // The nearest point within `window` of `sHint` along the line (so a car on
  // one leg of a hairpin never jumps to the other).
  Projection ProjectNear(glm::vec3 p, float sHint, float window) const;
  // The same line moved sideways, `right` metres to the right of its direction.
  WaypointPath Offset(float right) const;

 private:
  glm::vec3 SegmentStart(int i) const { return points_[static_cast<std::size_t>(i)]; }
  glm::vec3 SegmentEnd(int i) const;
  Projection OnSegment(glm::vec3 p, int i) const;

  std::vector<glm::vec3> points_;
  std::vector<float> cumulative_;  // distance at each waypoint, plus the closing point of a loop
  bool loop_ = false;
};

}  // namespace eng
