/*
 * Builds the visible and solid surroundings of a race from a finished RaceCourse: road, barriers,
 * start grid, finish arch, crowd, scenery and map line. The builders read the course and hang
 * their objects under the given root; none of them reads what another has built. Directions are
 * ground vectors (x, z), which On turns into world positions and YawOf into rotations. Two
 * functions create nothing and only compute positions: the grid slots and the rescue spots.
 */
#include "game/racing/RaceTrack.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/vehicle/CarRescue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "game/racing/RaceCourse.h"
#include "game/world/Layer.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using eng::SceneObject;
using P = KitPalette;

constexpr float kHalf = RaceCourse::kTile * 0.5f;
constexpr float kBarrierHeight = 0.9f;
constexpr float kBarrierDepth = 0.5f;
constexpr float kBarrierOut = 9.6f;  // from the road's centre: the pavement's outer edge
const glm::vec4 kBarrierRed{0.86f, 0.16f, 0.14f, 1.f};
const glm::vec4 kBarrierWhite{0.96f, 0.96f, 0.94f, 1.f};
const glm::vec4 kChequerDark{0.08f, 0.08f, 0.09f, 1.f};

float YawOf(glm::vec2 d) { return TownLayout::YawFacing(d); }
// The offset's y component goes to world z; height is the separate last argument.
glm::vec3 On(glm::vec3 c, glm::vec2 offset, float y = 0.f) { return c + glm::vec3(offset.x, y, offset.y); }

// A box standing on its base, one shared mesh per size.
std::shared_ptr<eng::Mesh> StandingBox(glm::vec3 size) {
  // The size is part of the key, so boxes of different sizes never share a mesh.
  const std::string key = "Race/Box/" + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
  return KitMeshes::Get(key, [size] {
    eng::MeshData box = eng::MeshFactory::Box(size);
    // Lifts the box by half its height so its base lies at y = 0 and callers can place it by its
    // foot.
    for (glm::vec3& p : box.positions) p.y += size.y * 0.5f;
    return box;
  });
}

SceneObject* Block(SceneObject* parent, const std::string& name, glm::vec3 size, const glm::vec4& colour, glm::vec3 at,
                   float yaw, bool solid) {
  SceneObject* o = KitMeshes::Part(parent, name, StandingBox(size), colour, at, yaw, true, true);
  if (solid) {
    // The collider is raised by the same half height as the mesh, so the two coincide.
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->size = size;
    box->center = {0.f, size.y * 0.5f, 0.f};
  }
  return o;
}

// One barrier segment, `length` long along local X, striped by its neighbours.
void Barrier(SceneObject* parent, glm::vec3 at, float yaw, float length, int n) {
  Block(parent, "Barrier" + std::to_string(n), {length, kBarrierHeight, kBarrierDepth}, n % 2 ? kBarrierWhite : kBarrierRed, at,
        yaw, true);
}

// The barriers along both sides of a straight tile (local X along the road),
// red and white by halves.
std::shared_ptr<eng::Mesh> StraightBarriers() {
  // Four boxes in one mesh, two 10 m halves a side, centred 5 m either way from the tile's middle.
  // Adding the side to the half index swaps the colours across the road: red then white on one
  // side, white then red on the other.
  return KitMeshes::Get("Race/StraightBarriers", [] {
    eng::MeshBuilder b;
    for (float side : {-1.f, 1.f})
      for (int half = 0; half < 2; ++half)
        KitShapes::AddBox(b, {(static_cast<float>(half) - 0.5f) * kHalf, kBarrierHeight * 0.5f, side * kBarrierOut},
                               {kHalf, kBarrierHeight, kBarrierDepth}, (half + (side > 0.f)) % 2 ? kBarrierWhite : kBarrierRed);
    return b.Build();
  });
}

// The chequered finish line across the asphalt, two rows of squares.
std::shared_ptr<eng::Mesh> ChequeredLine() {
  return KitMeshes::Get("Race/ChequeredLine", [] {
    constexpr int kSquares = 10;
    const float sq = 2.f * RoadKit::kAsphaltHalf / kSquares;
    eng::MeshBuilder b;
    // The rows sit half a square either side of the line's centre, and the parity of i + row
    // alternates the colours both along and across. The boxes are 2 cm high with their base at
    // ground level.
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < kSquares; ++i)
        KitShapes::AddBox(b,
                               {(static_cast<float>(i) + 0.5f) * sq - RoadKit::kAsphaltHalf, 0.01f,
                                (static_cast<float>(row) - 0.5f) * sq},
                               {sq, 0.02f, sq}, (i + row) % 2 ? kBarrierWhite : kChequerDark);
    return b.Build();
  });
}

// Tests p against each tile's square, widened by clearance on every side. With clearance 10 a
// point must be at least 20 m from a tile's centre along x or z to count as clear of it.
bool OnRoad(const RaceCourse& course, glm::vec3 p, float clearance) {
  for (const RaceCourse::Tile& t : course.tiles())
    if (std::fabs(p.x - t.center.x) < kHalf + clearance && std::fabs(p.z - t.center.z) < kHalf + clearance) return true;
  return false;
}

}  // namespace

// Right-hand side of a ground direction: north (0, -1) gives east (1, 0).
glm::vec2 RaceTrack::RightOf(glm::vec2 heading) { return {-heading.y, heading.x}; }

// Even slots stand left of the centre line and odd ones right, each rowGap further back than the
// one before. With firstRow 6, rowGap 5 and columnOffset 2, slot 1 is 11 m behind the start line
// and 2 m to the right.
glm::vec3 RaceTrack::GridSlot(const RaceCourse& course, int slot, float firstRow, float rowGap, float columnOffset) {
  const glm::vec2 h = course.startHeading();
  const float back = firstRow + rowGap * static_cast<float>(slot);  // staggered: one car a row
  const float side = (slot % 2 == 0 ? -1.f : 1.f) * columnOffset;
  return On(course.start(), -h * back + RightOf(h) * side);
}

void RaceTrack::Road(SceneObject* root, const RaceCourse& course) {
  SceneObject* road = KitMeshes::Child(root, "Road");
  for (const RaceCourse::Tile& t : course.tiles()) RoadKit::Piece(road, t.piece, t.rotation, t.center);
  // The ground reaches 160 m past the outermost tiles on all four sides.
  const glm::vec2 lo = course.Min() - 160.f, hi = course.Max() + 160.f;
  const glm::vec2 mid = (lo + hi) * 0.5f;
  RoadKit::Ground(root, {mid.x, 0.f, mid.y}, hi - lo);
}

std::vector<eng::RoadSpot> RaceTrack::RescueSpots(const RaceCourse& course) {
  constexpr float kEvery = 6.f;  // m along the line between spots
  const std::vector<glm::vec3> line = course.RaceLine();
  std::vector<eng::RoadSpot> spots;
  // Starting at the full spacing makes the first usable segment give a spot at once.
  float since = kEvery;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    glm::vec3 along = line[i + 1] - line[i];
    along.y = 0.f;
    const float len = glm::length(along);
    // Points that coincide on the ground have no direction, and dividing by len below would fail.
    if (len < 1e-3f) continue;
    since += len;
    if (since < kEvery) continue;
    since = 0.f;
    // Spots fall on the line's own points, never between them, so a segment longer than kEvery
    // gives just one, at its start. With points 2 m apart, every third one becomes a spot.
    spots.push_back({line[i], along / len, true});
  }
  return spots;
}

void RaceTrack::Barriers(SceneObject* root, const RaceCourse& course) {
  SceneObject* barriers = KitMeshes::Child(root, "Barriers");
  int n = 0;
  for (const RaceCourse::Tile& t : course.tiles()) {
    // Cross product of the two directions: zero on a straight, positive for a right turn and
    // negative for a left. Only zero or not matters here, as the bend code below works for both.
    const float turn = t.in.x * t.out.y - t.in.y * t.out.x;
    // Checked before the bend case, because a roundabout tile turns as well and would otherwise
    // get the ring of segments.
    if (t.roundabout) {
      // The arms the course does not take are closed off at the tile's edge.
      for (glm::vec2 arm : {t.in, -t.out})
        Barrier(barriers, On(t.center, arm * (kHalf - 0.5f)), YawOf(arm) + 90.f, 2.f * kHalf - 1.f, n++);
    } else if (turn != 0.f) {
      // The outside of the bend: a ring round the inner corner, in short segments.
      const glm::vec2 corner = -t.in * kHalf + t.out * kHalf;
      constexpr int kSegments = 6;
      // Just short of the 20 m tile, which leaves the ring's ends 9.4 m from the road's centre,
      // close to the 9.6 m of the straight barriers.
      const float radius = 2.f * kHalf - 0.6f;
      for (int s = 0; s < kSegments; ++s) {
        // The middle of each segment's 15 degree share: 7.5, 22.5 and so on up to 82.5.
        const float a = glm::radians(90.f * (static_cast<float>(s) + 0.5f) / kSegments);
        // Sweeps from the entry edge, opposite t.out, round to the exit edge, along t.in. This
        // local out points from the corner to the segment and is not the tile's out.
        const glm::vec2 out = -std::cos(a) * t.out + std::sin(a) * t.in;
        const glm::vec2 along(-out.y, out.x);
        // Each segment is a sixth of the quarter circle, about 5.08 m, plus 0.3 m of overlap so
        // the straight pieces leave no gaps on the curve.
        Barrier(barriers, On(t.center, corner + out * radius), YawOf(along) + 90.f, radius * 1.5708f / kSegments + 0.3f, n++);
      }
    } else {
      // Both sides of a straight in one piece: a striped mesh and two boxes.
      SceneObject* pair = KitMeshes::Part(barriers, "Barrier" + std::to_string(n++), StraightBarriers(), glm::vec4(1.f),
                                               t.center, YawOf(t.in) + 90.f, true, true);
      // The striped mesh is one object, so each side needs its own collider, offset to match the
      // boxes in StraightBarriers.
      for (float side : {-1.f, 1.f}) {
        auto* box = pair->AddComponent<eng::BoxCollider>();
        box->size = {2.f * kHalf, kBarrierHeight, kBarrierDepth};
        box->center = {0.f, kBarrierHeight * 0.5f, side * kBarrierOut};
      }
    }
  }
}

void RaceTrack::StartGrid(SceneObject* root, const RaceCourse& course, const std::vector<glm::vec3>& slots) {
  SceneObject* grid = KitMeshes::Child(root, "StartGrid");
  const glm::vec2 h = course.startHeading();
  const float yaw = YawOf(h);
  // Raised a centimetre to show above the road, and not solid, so cars roll over it.
  Block(grid, "StartLine", {2.f * RoadKit::kAsphaltHalf, 0.03f, 0.8f}, P::kLaneWhite, course.start() + glm::vec3(0.f, 0.01f, 0.f),
        yaw, false);
  int i = 0;
  for (const glm::vec3& s : slots) {
    // A bracket in front of each slot: a bar across and one along the outside.
    const glm::vec3 front = On(s, h * 2.6f, 0.01f);
    Block(grid, "SlotFront" + std::to_string(i), {2.4f, 0.03f, 0.25f}, P::kLaneWhite, front, yaw, false);
    ++i;
  }
  // The gantry over the start: two posts and a beam with lights.
  const glm::vec2 r = RightOf(h);
  // The posts stand at 10.4 m, outside the barriers at 9.6 m.
  for (float side : {-1.f, 1.f})
    Block(grid, side < 0.f ? "GantryPostL" : "GantryPostR", {0.5f, 6.f, 0.5f}, P::kDarkMetal, On(course.start(), r * side * 10.4f),
          yaw, true);
  // The length is twice 10.4 m plus one post's width, so the beam ends flush with the posts' outer
  // faces. Its base is at 6 m, the posts' height; change these together.
  Block(grid, "GantryBeam", {21.3f, 0.8f, 0.6f}, P::kDarkMetal, On(course.start(), {0.f, 0.f}, 6.f), yaw, false);
  // Five lights 1.4 m apart, centred on the road. Moved back 0.4 m towards the grid, they sit
  // against the beam's near face: 0.3 m of half beam plus 0.1 m of half light.
  for (int l = 0; l < 5; ++l)
    KitMeshes::Part(grid, "StartLight" + std::to_string(l), StandingBox({0.6f, 0.6f, 0.2f}), glm::vec4(0.95f, 0.2f, 0.15f, 1.f),
                         On(course.start(), r * (static_cast<float>(l) - 2.f) * 1.4f - h * 0.4f, 6.1f), yaw, true, false,
                         glm::vec3(0.9f, 0.15f, 0.1f));
}

SceneObject* RaceTrack::FinishArch(SceneObject* root, const RaceCourse& course) {
  const glm::vec2 h = course.finishHeading();
  // The arch carries the finish position and yaw itself, so its parts are placed in local
  // coordinates, with X across the road and no yaw of their own.
  SceneObject* arch = KitMeshes::Child(root, "FinishArch", course.finish(), YawOf(h));
  constexpr float kSpan = 10.6f, kTop = 6.5f;
  for (float side : {-1.f, 1.f})
    Block(arch, side < 0.f ? "PillarL" : "PillarR", {1.f, kTop, 1.f}, kBarrierRed, {side * kSpan, 0.f, 0.f}, 0.f, true);
  // The beam hangs from 4.7 m up to the pillars' top at 6.5 m and spans to their outer faces. Only
  // the pillars are solid.
  Block(arch, "Beam", {2.f * kSpan + 1.f, 1.8f, 0.8f}, kBarrierWhite, {0.f, kTop - 1.8f, 0.f}, 0.f, false);
  // FINISH in block letters on the side the racers come from.
  const auto letters = KitMeshes::Get("Race/FinishText", [] { return KitShapes::BlockText("FINISH", 1.f, 0.15f); });
  KitMeshes::Part(arch, "FinishText", letters, kChequerDark, {0.f, kTop - 1.4f, 0.42f}, 0.f, true, false);
  KitMeshes::Part(arch, "ChequeredLine", ChequeredLine(), glm::vec4(1.f), {0.f, 0.f, 0.f}, 0.f, true, false);
  return arch;
}

void RaceTrack::Spectators(SceneObject* root, const RaceCourse& course) {
  SceneObject* crowd = KitMeshes::Child(root, "Spectators");
  // One running number serves the whole crowd, so each figure gets its own seed and its own name.
  std::uint32_t look = 900u;
  // A crowd behind the barriers on both sides of a point of the course.
  auto stand = [&](glm::vec3 at, glm::vec2 heading, int perSide) {
    const glm::vec2 r = RightOf(heading);
    for (float side : {-1.f, 1.f})
      for (int i = 0; i < perSide; ++i) {
        // Centres the group on the point: four a side stand at -2.4, -0.8, 0.8 and 2.4 m.
        const float along = (static_cast<float>(i) - 0.5f * static_cast<float>(perSide - 1)) * 1.6f;
        // Two staggered rows, 1.2 m and 2.3 m behind the barrier's centre line.
        const float back = kBarrierOut + 1.2f + static_cast<float>(i % 2) * 1.1f;
        const glm::vec3 p = On(at, heading * along + r * side * back);
        const std::uint32_t seed = look++;
        PersonModel::Build(crowd, PersonModel::RandomLook(seed), p, YawOf(-r * side), "Spectator" + std::to_string(seed));
      }
  };
  stand(course.start(), course.startHeading(), 4);
  stand(course.finish(), course.finishHeading(), 6);
  for (const RaceCourse::Tile& t : course.tiles())
    if (t.roundabout) {
      // On the corners away from the line round the island.
      for (glm::vec2 corner : {t.in + t.out, -t.in - t.out})
        for (int i = 0; i < 3; ++i) {
          const std::uint32_t seed = look++;
          // The corner vector has one unit on each axis, so 11.5 puts the first figure 11.5 m out
          // along both x and z, just past the tile's 10 m edge.
          PersonModel::Build(crowd, PersonModel::RandomLook(seed),
                                  On(t.center, corner * (11.5f + 0.8f * static_cast<float>(i))), YawOf(-corner),
                                  "Spectator" + std::to_string(seed));
        }
    }
}

void RaceTrack::Outskirts(SceneObject* root, const RaceCourse& course) {
  SceneObject* outskirts = KitMeshes::Child(root, "Outskirts");
  int n = 0;
  const std::vector<RaceCourse::Tile>& tiles = course.tiles();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const RaceCourse::Tile& t = tiles[i];
    // Only plain straights get scenery, but skipped tiles still use up an index, so the pattern
    // below can have gaps.
    if (t.in != t.out || t.roundabout) continue;
    const glm::vec2 r = RightOf(t.in);
    // Houses face the road on alternate sides every other tile; trees between.
    const float side = (i / 4) % 2 == 0 ? 1.f : -1.f;
    // House plots come at indices divisible by four: 0 on the right, 4 on the left, 8 on the
    // right. At 22 m the plot clears its own tile's 20 m limit, so OnRoad rejects it only when
    // another tile comes near.
    const glm::vec3 plot = On(t.center, r * side * 22.f);
    if (i % 4 == 0 && !OnRoad(course, plot, 10.f)) {
      const int style = static_cast<int>(i / 4) % BuildingKit::kHouseStyles;
      BuildingKit::House(outskirts, plot, YawOf(-r * side), style, static_cast<int>(i) % 8, static_cast<int>(i / 3) % 4);
      ++n;
    }
    // On the side away from the house plot and 4 m further along the road.
    const glm::vec3 tree = On(t.center, -r * side * 15.f + t.in * 4.f);
    // Keeps trees 50 m from the start and 30 m from the finish, so they do not block the view
    // there.
    const bool inView = glm::distance(tree, course.start()) < 50.f || glm::distance(tree, course.finish()) < 30.f;
    if (!inView && !OnRoad(course, tree, 2.f)) PropKit::Tree(outskirts, tree, static_cast<int>(i) % PropKit::kTreeKinds, 1.f);
    // One index after each house plot, so lamps and houses never share a tile.
    if (i % 4 == 1) {
      const glm::vec3 lamp = On(t.center, r * 11.f);
      if (!OnRoad(course, lamp, 0.5f)) PropKit::StreetLamp(outskirts, lamp, YawOf(-r));
    }
  }
}

void RaceTrack::MapLine(SceneObject* root, const RaceCourse& course) {
  SceneObject* o = KitMeshes::Child(root, "CourseOnMap");
  auto* line = o->AddComponent<eng::LineRenderer>();
  line->width = 6.f;
  line->color = glm::vec4(0.16f, 0.62f, 1.f, 0.95f);
  // Uses the full line from the first tile to the end of the run-off, not RaceLine, which begins
  // just behind the start.
  line->SetPositions(course.line());
  o->AddComponent<Layer>();
}

}  // namespace game
