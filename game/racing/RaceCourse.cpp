/*
 * Turns a plan of east and north legs into road tiles, a racing line and the start and finish on
 * it. Build lays the directions out first, then places a tile for each, then threads the line
 * through the tiles in the same order, so each stage relies on the indices of the one before.
 * ParsePlan reads the plan from JSON, and Faults checks the finished course and returns messages
 * instead of stopping the build.
 */
#include "game/racing/RaceCourse.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "game/world/kit/RoadKit.h"

namespace game {
namespace {

constexpr float kHalf = RaceCourse::kTile * 0.5f;

// The second component is world z, and north is negative z.
glm::vec2 Direction(RaceCourse::Heading h) {
  return h == RaceCourse::Heading::East ? glm::vec2(1.f, 0.f) : glm::vec2(0.f, -1.f);
}

// The halves are thresholds between the unit directions, so small rounding does not change the
// edge.
int EdgeOf(glm::vec2 d) {
  if (d.y < -0.5f) return RoadKit::kNorth;
  if (d.y > 0.5f) return RoadKit::kSouth;
  return d.x > 0.f ? RoadKit::kEast : RoadKit::kWest;
}

glm::vec3 Ground(glm::vec3 centre, glm::vec2 offset) { return centre + glm::vec3(offset.x, 0.f, offset.y); }

// > 0 when turning from `in` to `out` is a turn to the right (seen from above, north up).
float Turn(glm::vec2 in, glm::vec2 out) { return in.x * out.y - in.y * out.x; }

}  // namespace

RaceCourse RaceCourse::Build(const Plan& plan) {
  RaceCourse c;
  // Leaves the line empty, which Faults reports as "no course".
  if (plan.legs.empty()) return c;

  // The tiles in driving order, each with its way in and out.
  std::vector<glm::vec2> steps;  // the direction into each tile
  // One tile ahead of the first leg's count: legs E 3 and N 2 give E E E E N N, six tiles with the
  // finish at index 5.
  steps.push_back(Direction(plan.legs.front().heading));
  std::vector<int> turnAt;  // the tile index of each turn between legs
  for (std::size_t l = 0; l < plan.legs.size(); ++l) {
    // The last tile laid so far is where the heading changes: tile 3 in that example, entered
    // eastward and left northward.
    if (l > 0) turnAt.push_back(static_cast<int>(steps.size()) - 1);
    for (int k = 0; k < std::max(1, plan.legs[l].tiles); ++k) steps.push_back(Direction(plan.legs[l].heading));
  }
  const int finishTile = static_cast<int>(steps.size()) - 1;
  // Run-off tiles carry on straight past the finish tile, whose index is already taken.
  for (int k = 0; k < std::max(0, plan.runOff); ++k) steps.push_back(steps.back());

  glm::ivec2 cell(0);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) cell += glm::ivec2(static_cast<int>(steps[i].x), static_cast<int>(steps[i].y));
    Tile t;
    t.cell = cell;
    t.center = plan.origin + glm::vec3(static_cast<float>(cell.x) * kTile, 0.f, static_cast<float>(cell.y) * kTile);
    t.in = steps[i];
    // The way out is the next tile's way in; the last tile has none and runs straight on.
    t.out = i + 1 < steps.size() ? steps[i + 1] : steps[i];
    // The entry edge lies opposite the travel direction: a tile entered eastward and left
    // northward joins its west and north edges.
    RoadKit::Fit(EdgeOf(-t.in) | EdgeOf(t.out), t.piece, t.rotation);
    c.tiles_.push_back(t);
  }
  if (plan.roundaboutTurn >= 0 && plan.roundaboutTurn < static_cast<int>(turnAt.size())) {
    Tile& t = c.tiles_[static_cast<std::size_t>(turnAt[static_cast<std::size_t>(plan.roundaboutTurn)])];
    t.roundabout = true;
    t.piece = RoadPiece::Roundabout;
    t.rotation = 0;
    // Zero counts as well, so a roundabout between two legs of the same heading is also reported.
    if (Turn(t.in, t.out) <= 0.f) c.leftRoundabouts_.push_back(plan.roundaboutTurn);
  }

  // The racing line: each tile's way in, then its inside (centre, arc, or
  // round the island on the right), the last tile's way out at the end.
  auto add = [&c](glm::vec3 p) {
    // Points within 1 cm of the last are dropped, as a zero-length stretch would fail the closing
    // test in Faults.
    if (c.line_.empty() || glm::distance(c.line_.back(), p) > 0.01f) c.line_.push_back(p);
  };
  int startIndex = -1, finishIndex = -1;
  const int startTile = std::clamp(plan.startTile, 0, finishTile);
  for (std::size_t i = 0; i < c.tiles_.size(); ++i) {
    const Tile& t = c.tiles_[i];
    add(Ground(t.center, -t.in * kHalf));
    if (t.roundabout) {
      // Round the island's near quarter, a car's width clear of its kerb.
      const glm::vec2 back = -t.in;
      // Each pair is metres back towards the entry, then towards the exit, so the path swings from
      // the way in to the way out.
      for (glm::vec2 ab : {glm::vec2(6.8f, 1.5f), glm::vec2(4.4f, 4.4f), glm::vec2(1.5f, 6.8f)})
        add(Ground(t.center, back * ab.x + t.out * ab.y));
    } else if (Turn(t.in, t.out) != 0.f) {
      // The tile corner shared by the entry and exit edges is the arc's centre. At 0 degrees the
      // formula below gives the middle of the entry edge and at 90 the middle of the exit edge, so
      // the three angles fill in between.
      const glm::vec2 corner = -t.in * kHalf + t.out * kHalf;
      for (float deg : {22.5f, 45.f, 67.5f}) {
        const float a = glm::radians(deg);
        add(Ground(t.center, corner + kHalf * (-std::cos(a) * t.out + std::sin(a) * t.in)));
      }
    } else {
      add(t.center);
      // The index is taken right after the centre is added; a start tile on a turn gets none and
      // falls back to the line's first point.
      if (static_cast<int>(i) == startTile) startIndex = static_cast<int>(c.line_.size()) - 1;
      if (static_cast<int>(i) == finishTile) finishIndex = static_cast<int>(c.line_.size()) - 1;
    }
  }
  add(Ground(c.tiles_.back().center, c.tiles_.back().out * kHalf));

  c.along_.assign(c.line_.size(), 0.f);
  // Running distance in metres, index for index with the line, so start and finish can be read off
  // by the same index.
  for (std::size_t i = 1; i < c.line_.size(); ++i) c.along_[i] = c.along_[i - 1] + glm::distance(c.line_[i - 1], c.line_[i]);
  if (startIndex < 0) startIndex = 0;
  if (finishIndex < 0) finishIndex = static_cast<int>(c.line_.size()) - 1;
  c.start_ = c.line_[static_cast<std::size_t>(startIndex)];
  c.finish_ = c.line_[static_cast<std::size_t>(finishIndex)];
  c.startS_ = c.along_[static_cast<std::size_t>(startIndex)];
  c.finishS_ = c.along_[static_cast<std::size_t>(finishIndex)];
  c.startHeading_ = c.tiles_[static_cast<std::size_t>(startTile)].in;
  c.finishHeading_ = c.tiles_[static_cast<std::size_t>(finishTile)].in;
  return c;
}

// Missing or mistyped values keep the plan's defaults, and a malformed leg is skipped while the
// others still count.
RaceCourse::Plan RaceCourse::ParsePlan(const nlohmann::json& j) {
  Plan plan;
  if (!j.is_object()) return plan;
  if (const auto o = j.find("origin"); o != j.end() && o->is_array() && o->size() == 3 && (*o)[0].is_number() &&
                                       (*o)[1].is_number() && (*o)[2].is_number())
    plan.origin = {(*o)[0].get<float>(), (*o)[1].get<float>(), (*o)[2].get<float>()};
  if (const auto legs = j.find("legs"); legs != j.end() && legs->is_array())
    for (const auto& leg : *legs) {
      if (!leg.is_array() || leg.size() != 2 || !leg[0].is_string() || !leg[1].is_number_integer()) continue;
      const std::string h = leg[0].get<std::string>();
      if (h != "E" && h != "N") continue;
      plan.legs.push_back({h == "E" ? Heading::East : Heading::North, std::max(1, leg[1].get<int>())});
    }
  // Takes JSON integers alone, so 2.0 is ignored. Negative values pass through; Build clamps the
  // start tile and run-off and reads a negative roundabout turn as none.
  auto whole = [&j](const char* key, int& out) {
    if (const auto v = j.find(key); v != j.end() && v->is_number_integer()) out = v->get<int>();
  };
  whole("roundaboutTurn", plan.roundaboutTurn);
  whole("startTile", plan.startTile);
  whole("runOff", plan.runOff);
  return plan;
}

std::vector<std::string> RaceCourse::Faults() const {
  std::vector<std::string> faults;
  if (line_.size() < 2) return {"no course"};
  if (length() < kMinLength)
    faults.push_back("the course is " + eng::Format::Whole(length()) + " m from start to finish, under " +
                     eng::Format::Whole(kMinLength) + " m");
  // Each stretch up to the finish must still close on it at its end; the
  // distance to a point is convex along a straight stretch, so then it falls
  // all the way along.
  for (std::size_t i = 0; i + 1 < line_.size() && along_[i + 1] <= finishS_ + 0.01f; ++i) {
    const glm::vec3 a = line_[i], b = line_[i + 1];
    // At the finish itself the remaining vector is zero and the test below would report a false
    // fault.
    if (glm::distance(b, finish_) < 0.01f) break;
    // A stretch from (0, 0) to (10, 0) with the finish at (30, -20) gives 10 * 20 = 200 and
    // passes; a finish at (5, -20) gives -50 and is reported.
    if (glm::dot(b - a, finish_ - b) <= 0.f)
      faults.push_back("the stretch at " + eng::Format::Whole(along_[i]) + " m does not close on the finish");
  }
  for (int turn : leftRoundabouts_)
    faults.push_back("the roundabout at turn " + std::to_string(turn) + " is not a right turn");
  return faults;
}

std::vector<glm::vec3> RaceCourse::RaceLine() const { return line_; }

glm::vec2 RaceCourse::Min() const {
  // Starts beyond any real coordinate so the first tile replaces it; the box covers whole tiles,
  // run-off included.
  glm::vec2 m(1e30f);
  for (const Tile& t : tiles_) m = glm::min(m, glm::vec2(t.center.x, t.center.z) - kHalf);
  return m;
}

glm::vec2 RaceCourse::Max() const {
  glm::vec2 m(-1e30f);
  for (const Tile& t : tiles_) m = glm::max(m, glm::vec2(t.center.x, t.center.z) + kHalf);
  return m;
}

}  // namespace game
