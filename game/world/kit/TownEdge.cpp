#include "game/world/kit/TownEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using P = KitPalette;

constexpr float kHedgeHeight = 1.6f;
constexpr float kHedgeWidth = 1.4f;

// A small deterministic scatter, the same town looking the same every run.
float Hash(int i, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

}  // namespace

glm::vec2 TownEdge::BoundsMin(const TownLayout& town) { return town.Min() - glm::vec2(kMargin); }
glm::vec2 TownEdge::BoundsMax(const TownLayout& town) { return town.Max() + glm::vec2(kMargin); }

std::vector<eng::RoadSpot> TownEdge::RoadSpots(const TownLayout& town) {
  std::vector<eng::RoadSpot> spots;
  for (int z = 0; z < town.depth(); ++z)
    for (int x = 0; x < town.width(); ++x) {
      const TownLayout::Tile& t = town.TileAt(x, z);
      if (t.piece != RoadPiece::Straight && t.piece != RoadPiece::Crossing) continue;
      const int joins = RoadKit::Connections(t.piece, t.rotation);
      eng::RoadSpot s;
      s.position = town.TileCenter(x, z);
      s.along = (joins & RoadKit::kEast) ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 0.f, -1.f);
      spots.push_back(s);
      if (t.piece == RoadPiece::Crossing) {  // either road through a crossing
        s.along = {0.f, 0.f, -1.f};
        spots.push_back(s);
      }
    }
  return spots;
}

eng::RescueRules TownEdge::Rules(const TownLayout& town) {
  eng::RescueRules r;
  r.groundY = town.settings().origin.y;
  // A car is stopped by the hedge long before this; past it means through it.
  r.boundsMin = BoundsMin(town) - glm::vec2(2.f);
  r.boundsMax = BoundsMax(town) + glm::vec2(2.f);
  return r;
}

eng::SceneObject* TownEdge::Build(const TownLayout& town, eng::SceneObject* root) {
  eng::SceneObject* edge = KitMeshes::Child(root, "Edge");
  const float y = town.settings().origin.y;
  const glm::vec2 lo = BoundsMin(town), hi = BoundsMax(town);
  const glm::vec2 mid = (lo + hi) * 0.5f, span = hi - lo;

  // The hedge's solid line on four sides, taller than a bus: colliders only,
  // the hedge itself is drawn with the country below.
  struct Side {
    const char* name;
    glm::vec2 centre, size;
  };
  const float t = kHedgeWidth;
  const Side sides[] = {{"HedgeNorth", {mid.x, lo.y - t * 0.5f}, {span.x + 2.f * t, t}},
                        {"HedgeSouth", {mid.x, hi.y + t * 0.5f}, {span.x + 2.f * t, t}},
                        {"HedgeWest", {lo.x - t * 0.5f, mid.y}, {t, span.y}},
                        {"HedgeEast", {hi.x + t * 0.5f, mid.y}, {t, span.y}}};
  for (const Side& s : sides) {
    eng::SceneObject* o = KitMeshes::Child(edge, s.name, {s.centre.x, y, s.centre.y});
    // Not a nav obstacle: nobody walks out there, and the town's navigation stays as it was.
    KitColliders::Ground(o, {0.f, kBarrierHeight * 0.5f - 0.2f, 0.f}, {s.size.x, kBarrierHeight, s.size.y});
  }

  // Everything to see round the town in one mesh (one draw call wherever
  // the camera is): the hedge, fields in strips, trees along the hedge and
  // low hills farther out. Built in the edge's space, centred on the town.
  const std::string key = "Edge/Country/" + std::to_string(static_cast<int>(span.x)) + "x" +
                          std::to_string(static_cast<int>(span.y));
  const auto mesh = KitMeshes::Get(key, [span] {
    const glm::vec2 h = span * 0.5f;
    eng::MeshBuilder b;
    const eng::MeshData box = eng::MeshFactory::Box(glm::vec3(1.f));
    const eng::MeshData ball = eng::MeshFactory::Sphere(0.5f, 16, 8);
    const eng::MeshData cone = eng::MeshFactory::Cone(0.5f, 0.f, 1.f, 8);
    const eng::MeshData trunk = eng::MeshFactory::Cylinder(0.5f, 1.f, 6);
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    const float t = kHedgeWidth;
    // Grass to the horizon, just under the walkable ground (drawn only: the
    // ground's collider ends a little past the hedge).
    b.Add(box, {0.f, -0.19f, 0.f}, none, {span.x + 2.f * kCountry, 0.1f, span.y + 2.f * kCountry},
          P::kGrass);
    // The hedge.
    for (const glm::vec4 side : {glm::vec4(0.f, -h.y - t * 0.5f, span.x + 2.f * t, t),
                                 glm::vec4(0.f, h.y + t * 0.5f, span.x + 2.f * t, t),
                                 glm::vec4(-h.x - t * 0.5f, 0.f, t, span.y), glm::vec4(h.x + t * 0.5f, 0.f, t, span.y)})
      b.Add(box, {side.x, kHedgeHeight * 0.5f - 0.1f, side.y}, none, {side.z, kHedgeHeight, side.w}, P::kLeaves[1]);
    // Fields in two rings of strips, a little above the grass so they show.
    const glm::vec4 crops[] = {{0.86f, 0.78f, 0.42f, 1.f}, P::kGrassDark, {0.66f, 0.74f, 0.36f, 1.f}, P::kSoil};
    int n = 0;
    for (int ring = 0; ring < 2; ++ring) {
      const float inner = 14.f + static_cast<float>(ring) * 66.f, depth = 60.f, out = inner + depth * 0.5f;
      for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float length = (alongX ? span.x : span.y) + 2.f * (inner + depth);
        const int pieces = std::max(1, static_cast<int>(length / 80.f));
        const float piece = length / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i, ++n) {
          const float a = -length * 0.5f + (static_cast<float>(i) + 0.5f) * piece;
          glm::vec3 at(0.f, -0.1f, 0.f), size(0.f, 0.04f, 0.f);
          if (alongX) {
            at.x = a, at.z = side == 0 ? -h.y - out : h.y + out;
            size.x = piece - 4.f, size.z = depth - 4.f;
          } else {
            at.z = a, at.x = side == 2 ? -h.x - out : h.x + out;
            size.z = piece - 4.f, size.x = depth - 4.f;
          }
          b.Add(box, at, none, size, crops[static_cast<int>(Hash(n, 3) * 3.99f)]);
        }
      }
    }
    // Trees just outside the hedge.
    int k = 0;
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      const float length = alongX ? span.x : span.y;
      for (float a = -length * 0.5f; a <= length * 0.5f; a += 14.f, ++k) {
        const float out = 5.f + Hash(k, 6) * 5.f, along = a + (Hash(k, 7) - 0.5f) * 6.f;
        const glm::vec3 at = alongX ? glm::vec3(along, 0.f, side == 0 ? -h.y - out : h.y + out)
                                    : glm::vec3(side == 2 ? -h.x - out : h.x + out, 0.f, along);
        const float size = 0.9f + Hash(k, 9) * 0.6f;
        const glm::vec4 leaves = P::kLeaves[static_cast<std::size_t>(Hash(k, 8) * 2.99f)];
        b.Add(trunk, at + glm::vec3(0.f, 1.2f * size, 0.f), none, glm::vec3(0.35f, 2.4f, 0.35f) * size, P::kTrunk);
        if (k % 3 == 0)
          b.Add(cone, at + glm::vec3(0.f, 4.5f * size, 0.f), none, glm::vec3(3.2f, 6.f, 3.2f) * size, leaves);
        else
          b.Add(ball, at + glm::vec3(0.f, 3.6f * size, 0.f), none, glm::vec3(4.2f, 3.8f, 4.2f) * size, leaves);
      }
    }
    // Low hills on the horizon.
    const float reach = std::max(h.x, h.y) + 150.f;
    for (int i = 0; i < 18; ++i) {
      const float ang = (static_cast<float>(i) + Hash(i, 1) * 0.6f) / 18.f * 6.2831853f;
      const float r = reach + Hash(i, 2) * 100.f, w = 100.f + Hash(i, 4) * 100.f;
      b.Add(ball, {std::cos(ang) * r, -4.f, std::sin(ang) * r}, none, {w, 30.f + Hash(i, 5) * 30.f, w * 0.8f},
            i % 2 ? P::kGrassDark : P::kLeaves[0]);
    }
    return b.Build();
  });
  eng::SceneObject* country = KitMeshes::Child(edge, "Country", {mid.x, y, mid.y});
  KitMeshes::Draw(country, mesh, glm::vec4(1.f), true, false);
  return edge;
}

}  // namespace game
