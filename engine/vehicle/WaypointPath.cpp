/*
 * Treats a list of waypoints as a line measured by the distance s along it, turning s into a point
 * or direction and a position into the nearest place on the line. The constructor fills
 * cumulative_, the running length at each segment's start plus the total, on which the lookups
 * rest. Lengths and distances are taken on the ground (x and z), while points on the line keep
 * their height. Fewer than two points make no segments, and the queries then return fallbacks.
 */
#include "engine/vehicle/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace

WaypointPath::WaypointPath(std::vector<glm::vec3> points, bool loop) : points_(std::move(points)), loop_(loop) {
  if (points_.size() < 2) {
    loop_ = false;
    return;
  }
  // One entry more than there are segments, so index i + 1 is valid for each segment i. A looped
  // square with 10 m sides gives 0, 10, 20, 30, 40.
  cumulative_.push_back(0.f);
  for (int i = 0; i < segmentCount(); ++i)
    cumulative_.push_back(cumulative_.back() + glm::length(Flat(SegmentEnd(i) - SegmentStart(i))));
}

int WaypointPath::segmentCount() const {
  if (points_.size() < 2) return 0;
  return static_cast<int>(points_.size()) - (loop_ ? 0 : 1);
}

// The modulo matters for the last segment of a loop, which ends at point 0.
glm::vec3 WaypointPath::SegmentEnd(int i) const { return points_[static_cast<std::size_t>(i + 1) % points_.size()]; }

float WaypointPath::DistanceAt(int i) const {
  if (cumulative_.empty()) return 0.f;
  return cumulative_[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(cumulative_.size()) - 1))];
}

float WaypointPath::Normalize(float s) const {
  const float len = length();
  if (len <= 0.f) return 0.f;
  if (!loop_) return std::clamp(s, 0.f, len);
  // On a loop of 40 m, 85 becomes 5, and -5 stays negative after fmod and becomes 35.
  s = std::fmod(s, len);
  return s < 0.f ? s + len : s;
}

glm::vec3 WaypointPath::PointAt(float s) const {
  if (points_.empty()) return glm::vec3(0.f);
  if (empty()) return points_[0];
  s = Normalize(s);
  // upper_bound finds the first entry beyond s, so the segment is the one before it. With 0, 10,
  // 20, 30, s = 10 gives segment 1; s = 30 runs off the end and is clamped to segment 2, with t =
  // 1.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  const int i = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, segmentCount() - 1);
  const float piece = cumulative_[static_cast<std::size_t>(i) + 1] - cumulative_[static_cast<std::size_t>(i)];
  const float t = piece > 0.f ? (s - cumulative_[static_cast<std::size_t>(i)]) / piece : 0.f;
  return glm::mix(SegmentStart(i), SegmentEnd(i), std::clamp(t, 0.f, 1.f));
}

glm::vec3 WaypointPath::DirectionAt(float s) const {
  if (empty()) return glm::vec3(0.f, 0.f, -1.f);
  s = Normalize(s);
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  int i = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, segmentCount() - 1);
  // Zero-length pieces (a repeated waypoint) have no direction: take the next one.
  for (int tries = 0; tries < segmentCount(); ++tries, i = (i + 1) % segmentCount()) {
    glm::vec3 d = SegmentEnd(i) - SegmentStart(i);
    d.y = 0.f;
    if (glm::dot(d, d) > 1e-8f) return glm::normalize(d);
  }
  return glm::vec3(0.f, 0.f, -1.f);
}

// Drops p onto the segment as seen from above; t is clamped, so a p past either end gets that end.
// From (0, 0) to (10, 0), p at (4, 3) gives t = 0.4, distance 3 and s 4 m past the segment's
// start.
WaypointPath::Projection WaypointPath::OnSegment(glm::vec3 p, int i) const {
  const glm::vec2 a = Flat(SegmentStart(i)), b = Flat(SegmentEnd(i)), q = Flat(p);
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
  Projection r;
  r.segment = i;
  r.point = glm::mix(SegmentStart(i), SegmentEnd(i), t);
  r.distance = glm::length(q - (a + ab * t));
  r.s = cumulative_[static_cast<std::size_t>(i)] + t * std::sqrt(len2);
  // The end of a loop is its start, so s goes back to 0 there.
  if (loop_ && r.s >= length()) r.s -= length();
  return r;
}

WaypointPath::Projection WaypointPath::Project(glm::vec3 p) const {
  Projection best;
  best.distance = std::numeric_limits<float>::max();
  for (int i = 0; i < segmentCount(); ++i) {
    const Projection r = OnSegment(p, i);
    if (r.distance < best.distance) best = r;
  }
  if (empty()) best = Projection{0.f, points_.empty() ? 0.f : glm::length(Flat(p - points_[0])), 0,
                                 points_.empty() ? p : points_[0]};
  return best;
}

// Searches only segments near the hint, so a follower is not drawn to another stretch where the
// line crosses or nears itself.
WaypointPath::Projection WaypointPath::ProjectNear(glm::vec3 p, float sHint, float window) const {
  if (empty()) return Project(p);
  Projection best;
  best.distance = std::numeric_limits<float>::max();
  bool found = false;
  const float len = length();
  for (int i = 0; i < segmentCount(); ++i) {
    // How far the piece lies from the hint along the line (round a loop either way).
    const float a = cumulative_[static_cast<std::size_t>(i)], b = cumulative_[static_cast<std::size_t>(i) + 1];
    const float h = Normalize(sHint);
    float gap = 0.f;
    if (h < a || h > b) {
      auto apart = [&](float x, float y) {
        const float d = std::fabs(x - y);
        // Round a loop of 40 m, 38 and 0 are 2 m apart, not 38.
        return loop_ ? std::min(d, len - d) : d;
      };
      gap = std::min(apart(h, a), apart(h, b));
    }
    // The window picks whole segments: a long one that reaches into it is searched to its far end.
    if (gap > window) continue;
    const Projection r = OnSegment(p, i);
    if (r.distance < best.distance) best = r, found = true;
  }
  return found ? best : Project(p);
}

WaypointPath WaypointPath::Offset(float right) const {
  if (empty() || right == 0.f) return *this;
  std::vector<glm::vec3> out;
  const int n = static_cast<int>(points_.size());
  auto rightOf = [](glm::vec3 d) {
    d.y = 0.f;
    if (glm::dot(d, d) < 1e-8f) return glm::vec3(0.f);
    d = glm::normalize(d);
    // Heading -Z (0, 0, -1), the right is +X (1, 0, 0).
    return glm::vec3(-d.z, 0.f, d.x);
  };
  for (int i = 0; i < n; ++i) {
    const bool hasPrev = loop_ || i > 0, hasNext = loop_ || i + 1 < n;
    const glm::vec3 p = points_[static_cast<std::size_t>(i)];
    const glm::vec3 rin = hasPrev ? rightOf(p - points_[static_cast<std::size_t>((i + n - 1) % n)]) : glm::vec3(0.f);
    const glm::vec3 rout = hasNext ? rightOf(points_[static_cast<std::size_t>((i + 1) % n)] - p) : glm::vec3(0.f);
    glm::vec3 r = rin + rout;
    const float len = glm::length(r);
    // The two sides cancel where the line doubles back on itself, leaving no bisector, so one
    // side's direction is used alone.
    if (len < 1e-4f) {
      out.push_back(p + (hasNext ? rout : rin) * right);
      continue;
    }
    r /= len;
    // Keep the pieces `right` apart at a bend: lengthen the offset by 1 / cos(half the turn).
    const glm::vec3 ref = hasNext ? rout : rin;
    // At a 90 degree bend c is 0.707, so an offset of 2 m moves the corner 2.83 m. The floor of
    // 0.35 stops sharp bends from throwing it further than about 2.9 times `right`.
    const float c = std::max(glm::dot(r, ref), 0.35f);
    out.push_back(p + r * (right / c));
  }
  // The new path measures its own lengths, so an s from this one does not mark the same place
  // there.
  return WaypointPath(std::move(out), loop_);
}

}  // namespace eng
