/*
 * Builds road tiles, parking bays, lots and grass, and tells which edges a tile connects and what
 * surface lies at a point on it. Tiles are modelled at rotation 0 and centred on their origin,
 * with north at -Z and east at +X. A rotation counts quarter turns and is applied in three ways
 * that must agree: as yaw in Piece, on edge masks in RotateEdges, and on points in ToPiece and
 * FromPiece. A tile's outline also appears three times, in its mesh, in SurfaceAt and in the
 * colliders of Piece, so a new shape has to be entered in each.
 */
#include "game/world/kit/RoadKit.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"

namespace game {
namespace {

using P = KitPalette;
// Tiles are centred on their origin, so their edges lie at plus and minus this distance.
constexpr float kHalf = RoadKit::kTile * 0.5f;
constexpr float kMark = 0.015f;      // paint sits just above the asphalt
constexpr float kBase = -0.2f;       // slabs reach below the grass round the town
constexpr float kLine = 0.15f;       // width of painted lines
// Distance from the road's middle to the centre of the edge line, whose paint covers 4.525 to
// 4.675.
constexpr float kEdgeLine = 4.6f;
// The grass lies this far below the asphalt: far enough that the two never
// fight for depth seen from afar, low enough to drive up from.
constexpr float kGrassDrop = -0.12f;

// Made once on first use and then stretched by BoxPart; the reference stays valid for the life of
// the program.
const eng::MeshData& UnitBox() {
  static const eng::MeshData m = eng::MeshFactory::Box(glm::vec3(1.f));
  return m;
}

// Moves the unit cube to the middle of the two corners and scales it to their difference, which
// abs keeps positive if a pair is swapped.
void BoxPart(eng::MeshBuilder& b, glm::vec3 min, glm::vec3 max, const glm::vec4& c) {
  b.Add(UnitBox(), (min + max) * 0.5f, glm::quat(1, 0, 0, 0), glm::abs(max - min), c);
}

// Sorts the corners on each axis, because callers mirror a strip by multiplying x by -1, which
// swaps its ends: -4.525 and -4.675 arrive in the wrong order.
void Flat(eng::MeshBuilder& b, glm::vec2 min, glm::vec2 max, float y, const glm::vec4& c) {
  b.Add(KitShapes::FlatRect(glm::min(min, max), glm::max(min, max), y), glm::mat4(1.f), c);
}

// A pavement rectangle in the ground plane (x0, z0)-(x1, z1).
void Pavement(eng::MeshBuilder& b, float x0, float z0, float x1, float z1) {
  BoxPart(b, {std::min(x0, x1), kBase, std::min(z0, z1)}, {std::max(x0, x1), RoadKit::kPavementTop, std::max(z0, z1)},
          P::kPavement);
}

// Like Pavement it accepts corners in any order, so mirrored calls need no special case, and it
// reaches down to kBase so no gap opens below the tile's edge.
void Kerb(eng::MeshBuilder& b, float x0, float z0, float x1, float z1) {
  BoxPart(b, {std::min(x0, x1), kBase, std::min(z0, z1)}, {std::max(x0, x1), RoadKit::kKerbTop, std::max(z0, z1)},
          P::kKerb);
}

// A positive quarter turns +Z towards +X, so quarters 0, 1, 2 and 3 point south, east, north and
// west.
glm::mat4 Yaw(int quarter) {
  return glm::rotate(glm::mat4(1.f), glm::radians(90.f * static_cast<float>(quarter)), glm::vec3(0, 1, 0));
}

// The paint where a junction's arm meets the next tile, for the arm running
// to +Z turned by `quarter`: a zebra crossing, the line where the arriving
// lane stops (or gives way, at a roundabout) and short edge and centre lines.
void ArmMarks(eng::MeshBuilder& out, int quarter, bool roundabout) {
  // Collected apart from `out`, because the turn at the end must not move what is already there.
  eng::MeshBuilder b;
  const float z0 = roundabout ? 7.0f : 5.9f, z1 = roundabout ? 9.4f : 8.6f;
  // Nine stripes, half a metre wide and one metre apart, from -4.25 to 4.25.
  for (int i = -4; i <= 4; ++i) {
    const float x = static_cast<float>(i);
    Flat(b, {x - 0.25f, z0}, {x + 0.25f, z1}, kMark, P::kLaneWhite);
  }
  if (roundabout) {
    // Five dashes, starting at 0.3 and ending at 4.2. They lie on the +X half because that is the
    // right-hand side of a driver heading for the centre, and nearer the ring than the zebra.
    for (float x = 0.3f; x + 0.5f <= 4.5f; x += 0.85f) Flat(b, {x, 6.3f}, {x + 0.5f, 6.65f}, kMark, P::kLaneWhite);
  } else {
    // Farther out than the zebra, which ends at 8.6, so a stopped car leaves the crossing free.
    Flat(b, {0.2f, 8.95f}, {4.5f, 9.35f}, kMark, P::kLaneWhite);
    for (float s : {-1.f, 1.f})
      Flat(b, {s * (kEdgeLine - kLine * 0.5f), 8.8f}, {s * (kEdgeLine + kLine * 0.5f), kHalf}, kMark, P::kLaneWhite);
    Flat(b, {-kLine * 0.5f, 8.8f}, {kLine * 0.5f, kHalf}, kMark, P::kLaneWhite);
  }
  out.Add(b.Mesh(), Yaw(quarter));
}

// The road runs along Z, and both sides come from one loop mirrored by s.
eng::MeshData StraightMesh() {
  eng::MeshBuilder b;
  Flat(b, {-RoadKit::kAsphaltHalf, -kHalf}, {RoadKit::kAsphaltHalf, kHalf}, 0.f, P::kAsphalt);
  for (float s : {-1.f, 1.f}) {
    Kerb(b, s * RoadKit::kAsphaltHalf, -kHalf, s * RoadKit::kPavementInner, kHalf);
    Pavement(b, s * RoadKit::kPavementInner, -kHalf, s * kHalf, kHalf);
    Flat(b, {s * (kEdgeLine - kLine * 0.5f), -kHalf}, {s * (kEdgeLine + kLine * 0.5f), kHalf}, kMark, P::kLaneWhite);
  }
  // Dashes of 3 m with 2 m gaps, the rhythm that BendMesh repeats along its arc.
  for (int k = 0; k < 4; ++k) {
    const float z = -9.5f + 5.f * static_cast<float>(k);
    Flat(b, {-kLine * 0.5f, z}, {kLine * 0.5f, z + 3.f}, kMark, P::kLaneWhite);
  }
  return b.Build();
}

// One corner pavement of a junction, in the quadrant (sx, sz).
void CornerPavement(eng::MeshBuilder& b, float sx, float sz) {
  // The signs pick the quadrant, so sx and sz must be 1 or -1. The two kerb strips form an L along
  // the inner sides and both cover the corner square, at the same height and in the same colour.
  const float in = RoadKit::kPavementInner, a = RoadKit::kAsphaltHalf;
  Pavement(b, sx * in, sz * in, sx * kHalf, sz * kHalf);
  Kerb(b, sx * a, sz * a, sx * in, sz * kHalf);
  Kerb(b, sx * a, sz * a, sx * kHalf, sz * in);
}

eng::MeshData CrossingMesh() {
  eng::MeshBuilder b;
  // Asphalt covers the whole tile and the corner blocks stand on it, so the carriageway needs no
  // cutting out.
  Flat(b, {-kHalf, -kHalf}, {kHalf, kHalf}, 0.f, P::kAsphalt);
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) CornerPavement(b, sx, sz);
  for (int q = 0; q < 4; ++q) ArmMarks(b, q, false);
  return b.Build();
}

eng::MeshData TJunctionMesh() {
  eng::MeshBuilder b;
  const float in = RoadKit::kPavementInner, a = RoadKit::kAsphaltHalf;
  Flat(b, {-kHalf, -kHalf}, {kHalf, kHalf}, 0.f, P::kAsphalt);
  // The north side has no arm: an unbroken pavement, kerb and edge line run along it.
  Pavement(b, -kHalf, -kHalf, kHalf, -in);
  Kerb(b, -kHalf, -in, kHalf, -a);
  for (float sx : {-1.f, 1.f}) CornerPavement(b, sx, 1.f);
  Flat(b, {-kHalf, -kEdgeLine - kLine * 0.5f}, {kHalf, -kEdgeLine + kLine * 0.5f}, kMark, P::kLaneWhite);
  Flat(b, {-1.5f, -kLine * 0.5f}, {1.5f, kLine * 0.5f}, kMark, P::kLaneWhite);
  // Quarter 2 would be the arm to the north, so it is left out.
  for (int q : {0, 1, 3}) ArmMarks(b, q, false);
  return b.Build();
}

eng::MeshData BendMesh() {
  eng::MeshBuilder b;
  // The curve is centred on the north-east corner, so the 90 to 180 degree arc joins the east edge
  // to the north edge.
  const glm::vec2 c(kHalf, -kHalf);
  const float r = RoadKit::kBendRadius, a = RoadKit::kAsphaltHalf, in = RoadKit::kPavementInner;
  const int seg = 14;
  b.Add(KitShapes::ArcSlab(c, r - a, r + a, 90.f, 180.f, seg, 0.f, 0.f), glm::mat4(1.f), P::kAsphalt);
  b.Add(KitShapes::ArcSlab(c, r - in, r - a, 90.f, 180.f, 8, kBase, RoadKit::kKerbTop), glm::mat4(1.f), P::kKerb);
  b.Add(KitShapes::ArcSlab(c, 0.f, r - in, 90.f, 180.f, 8, kBase, RoadKit::kPavementTop), glm::mat4(1.f), P::kPavement);
  b.Add(KitShapes::ArcSlab(c, r + a, r + in, 90.f, 180.f, seg, kBase, RoadKit::kKerbTop), glm::mat4(1.f), P::kKerb);
  // The outer pavement is the tile less the curve: from the north-west corner along the outer kerb
  // to the east edge, then round by the two southern corners.
  std::vector<glm::vec2> outline{{-kHalf, -kHalf}};
  // Uses the same `seg` steps as the outer kerb, so the two polygons share their vertices and no
  // slivers open between them.
  for (int i = 0; i <= seg; ++i)
    outline.push_back(KitShapes::OnCircle(c, r + in, 180.f - 90.f * static_cast<float>(i) / static_cast<float>(seg)));
  outline.push_back({kHalf, kHalf});
  outline.push_back({-kHalf, kHalf});
  b.Add(KitShapes::Slab(outline, {-kHalf, kHalf}, kBase, RoadKit::kPavementTop), glm::mat4(1.f), P::kPavement);
  b.Add(KitShapes::DashedArc(c, r, kLine, 90.f, 180.f, 3.f, 2.f, kMark), glm::mat4(1.f), P::kLaneWhite);
  // The two edge lines keep the same distance from the middle as on a straight, so the paint meets
  // at the joint.
  for (float e : {r - kEdgeLine, r + kEdgeLine})
    b.Add(KitShapes::ArcSlab(c, e - kLine * 0.5f, e + kLine * 0.5f, 90.f, 180.f, seg, kMark, kMark), glm::mat4(1.f),
          P::kLaneWhite);
  return b.Build();
}

eng::MeshData RoundaboutMesh() {
  eng::MeshBuilder b;
  const float in = RoadKit::kPavementInner, a = RoadKit::kAsphaltHalf, rOut = RoadKit::kRoundaboutOuter;
  const glm::vec2 o(0.f);
  Flat(b, {-kHalf, -kHalf}, {kHalf, kHalf}, 0.f, P::kAsphalt);
  // The grass stands 10 cm higher than the kerb ring that surrounds it.
  b.Add(KitShapes::ArcSlab(o, 0.f, RoadKit::kIslandRadius - 0.25f, 0.f, 360.f, 24, kBase, 0.3f), glm::mat4(1.f),
        P::kGrass);
  b.Add(KitShapes::ArcSlab(o, RoadKit::kIslandRadius - 0.25f, RoadKit::kIslandRadius, 0.f, 360.f, 24, kBase, 0.2f),
        glm::mat4(1.f), P::kKerb);
  b.Add(KitShapes::ArcSlab(o, 3.95f, 3.95f + kLine, 0.f, 360.f, 24, kMark, kMark), glm::mat4(1.f), P::kLaneWhite);
  // Corner pavements keep clear of the ring: the square less a disc.
  const float zc = std::sqrt(rOut * rOut - in * in);
  const float aHi = glm::degrees(std::atan2(zc, in)), aLo = glm::degrees(std::atan2(in, zc));
  for (int q = 0; q < 4; ++q) {
    eng::MeshBuilder corner;
    // Goes round the south-east corner: in along the arm's edge, along the arc from aHi to aLo,
    // then out to the tile's corner.
    std::vector<glm::vec2> outline{{in, kHalf}};
    for (int i = 0; i <= 4; ++i)
      outline.push_back(KitShapes::OnCircle(o, rOut, aHi + (aLo - aHi) * static_cast<float>(i) / 4.f));
    outline.push_back({kHalf, in});
    outline.push_back({kHalf, kHalf});
    corner.Add(KitShapes::Slab(outline, {kHalf, kHalf}, kBase, RoadKit::kPavementTop), glm::mat4(1.f), P::kPavement);
    // Reaches 3 degrees past the pavement at both ends, and the straight kerbs start 0.2 before
    // zc, so that the curved and straight pieces overlap where they meet.
    corner.Add(KitShapes::ArcSlab(o, rOut - RoadKit::kKerbWidth, rOut, aLo - 3.f, aHi + 3.f, 4, kBase, RoadKit::kKerbTop),
               glm::mat4(1.f), P::kKerb);
    Kerb(corner, a, zc - 0.2f, in, kHalf);
    Kerb(corner, zc - 0.2f, a, kHalf, in);
    // One corner is modelled and turned into all four places, with the marks of one arm added on
    // each pass.
    b.Add(corner.Mesh(), Yaw(q));
    ArmMarks(b, q, true);
  }
  return b.Build();
}

eng::MeshData PieceData(RoadPiece piece) {
  switch (piece) {
    case RoadPiece::Straight: return StraightMesh();
    case RoadPiece::Crossing: return CrossingMesh();
    case RoadPiece::TJunction: return TJunctionMesh();
    case RoadPiece::Bend: return BendMesh();
    case RoadPiece::Roundabout: return RoundaboutMesh();
    case RoadPiece::None: break;
  }
  // None has no geometry and yields empty mesh data.
  return {};
}

// Serves as both the mesh key and part of the object's name, so two pieces with one name would
// share a mesh.
const char* PieceName(RoadPiece piece) {
  switch (piece) {
    case RoadPiece::Straight: return "Straight";
    case RoadPiece::Crossing: return "Crossing";
    case RoadPiece::TJunction: return "TJunction";
    case RoadPiece::Bend: return "Bend";
    case RoadPiece::Roundabout: return "Roundabout";
    case RoadPiece::None: break;
  }
  return "None";
}

// Each quarter moves east to north, north to west and so on, which is what a yaw of +90 degrees
// does to the tile. A bend joining north and east becomes one joining west and north.
int RotateEdges(int mask, int quarters) {
  // Brings any count into 0 to 3, so -1 becomes 3.
  quarters = ((quarters % 4) + 4) % 4;
  for (int i = 0; i < quarters; ++i) {
    int out = 0;
    if (mask & RoadKit::kEast) out |= RoadKit::kNorth;
    if (mask & RoadKit::kNorth) out |= RoadKit::kWest;
    if (mask & RoadKit::kWest) out |= RoadKit::kSouth;
    if (mask & RoadKit::kSouth) out |= RoadKit::kEast;
    mask = out;
  }
  return mask;
}

}  // namespace

// The masks describe the meshes at rotation 0 and must change with them.
int RoadKit::Connections(RoadPiece piece, int rotation) {
  int base = 0;
  switch (piece) {
    case RoadPiece::Straight: base = kNorth | kSouth; break;
    case RoadPiece::TJunction: base = kEast | kWest | kSouth; break;
    case RoadPiece::Bend: base = kNorth | kEast; break;
    case RoadPiece::Crossing:
    case RoadPiece::Roundabout: base = kNorth | kEast | kSouth | kWest; break;
    case RoadPiece::None: break;
  }
  return RotateEdges(base, rotation);
}

// Tries the pieces and rotations in order and takes the first whose edges equal the mask exactly.
// North, east and south give a TJunction at rotation 1, and a straight gets 0 or 1 although 2 and
// 3 would fit too. All four edges give a Crossing, as Roundabout is not tried. With no edge or a
// single one it returns false and leaves both outputs untouched.
bool RoadKit::Fit(int mask, RoadPiece& piece, int& rotation) {
  for (RoadPiece p : {RoadPiece::Straight, RoadPiece::Bend, RoadPiece::TJunction, RoadPiece::Crossing})
    for (int r = 0; r < 4; ++r)
      if (Connections(p, r) == mask) {
        piece = p;
        rotation = r;
        return true;
      }
  return false;
}

// Takes an offset from the tile's centre, with z in v.y, back to the frame of rotation 0. For
// rotation 1 the point (0, -1), to the north, becomes (1, 0), the piece's own east.
glm::vec2 RoadKit::ToPiece(int rotation, glm::vec2 v) {
  switch (((rotation % 4) + 4) % 4) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
  }
}

// The exact inverse of ToPiece, with cases 1 and 3 exchanged: for rotation 1 it takes (1, 0) back
// to (0, -1).
glm::vec2 RoadKit::FromPiece(int rotation, glm::vec2 v) {
  switch (((rotation % 4) + 4) % 4) {
    case 1: return {v.y, -v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {-v.y, v.x};
    default: return v;
  }
}

// Undoes the rotation first, so the tests below are written for rotation 0. Kerbs count as
// pavement. The offset is not checked against the tile's bounds; the caller has to pick the right
// tile.
RoadKit::Surface RoadKit::SurfaceAt(RoadPiece piece, int rotation, glm::vec2 offset) {
  const glm::vec2 p = ToPiece(rotation, offset);
  const float ax = std::abs(p.x), az = std::abs(p.y);
  switch (piece) {
    case RoadPiece::Straight: return ax <= kAsphaltHalf ? Surface::Asphalt : Surface::Pavement;
    case RoadPiece::Crossing: return (ax > kAsphaltHalf && az > kAsphaltHalf) ? Surface::Pavement : Surface::Asphalt;
    case RoadPiece::TJunction:
      // p.y holds z, so this is the closed north strip or one of the two southern corners.
      if (p.y < -kAsphaltHalf || (p.y > kAsphaltHalf && ax > kAsphaltHalf)) return Surface::Pavement;
      return Surface::Asphalt;
    case RoadPiece::Bend: {
      // The distance is taken from the corner on which BendMesh centres its arcs.
      const float r = glm::length(p - glm::vec2(kHalf, -kHalf));
      return (r < kBendRadius - kAsphaltHalf || r > kBendRadius + kAsphaltHalf) ? Surface::Pavement : Surface::Asphalt;
    }
    case RoadPiece::Roundabout: {
      const float r = glm::length(p);
      // Tested before the rest because the island is the one part inside the ring that is not
      // asphalt.
      if (r < kIslandRadius) return Surface::Island;
      if (ax > kAsphaltHalf && az > kAsphaltHalf && r >= kRoundaboutOuter - kKerbWidth) return Surface::Pavement;
      return Surface::Asphalt;
    }
    case RoadPiece::None: break;
  }
  return Surface::Lot;
}

std::shared_ptr<eng::Mesh> RoadKit::PieceMesh(RoadPiece piece) {
  // The piece alone decides the mesh; rotation and position belong to the object, so equal pieces
  // can share it.
  return KitMeshes::Get(std::string("Road/") + PieceName(piece), [piece] { return PieceData(piece); });
}

// The rotation becomes a yaw, so the colliders below are given in the piece's own frame. None
// still returns a placed child, with nothing drawn and no colliders.
eng::SceneObject* RoadKit::Piece(eng::SceneObject* parent, RoadPiece piece, int rotation, const glm::vec3& position) {
  eng::SceneObject* o = KitMeshes::Child(parent, std::string("Road") + PieceName(piece), position,
                                    90.f * static_cast<float>(rotation));
  if (piece == RoadPiece::None) return o;
  KitMeshes::Draw(o, PieceMesh(piece), glm::vec4(1.f), true, false);
  // Its top is at y = 0, level with the asphalt, under the whole tile.
  KitColliders::Walkable(o, {0.f, -0.1f, 0.f}, {kTile, 0.2f, kTile});
  // Pavement slabs, roughly, so people walk on them and wheels meet a kerb.
  const float w = kHalf - kAsphaltHalf, mid = (kHalf + kAsphaltHalf) * 0.5f, y = kPavementTop - 0.1f;
  switch (piece) {
    case RoadPiece::Straight:
      for (float s : {-1.f, 1.f}) KitColliders::Walkable(o, {s * mid, y, 0.f}, {w, 0.2f, kTile});
      break;
    case RoadPiece::TJunction:
      KitColliders::Walkable(o, {0.f, y, -mid}, {kTile, 0.2f, w});
      for (float s : {-1.f, 1.f}) KitColliders::Walkable(o, {s * mid, y, mid}, {w, 0.2f, w});
      break;
    case RoadPiece::Crossing:
    case RoadPiece::Roundabout:
      for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) KitColliders::Walkable(o, {sx * mid, y, sz * mid}, {w, 0.2f, w});
      // The round island is a solid square block here, 5 m wide and 0.3 high like the grass.
      if (piece == RoadPiece::Roundabout) KitColliders::Solid(o, {0.f, 0.15f, 0.f}, {5.f, 0.3f, 5.f});
      break;
    default: break;
  }
  return o;
}

eng::SceneObject* RoadKit::Straight(eng::SceneObject* parent, const glm::vec3& position, int rotation) {
  return Piece(parent, RoadPiece::Straight, rotation, position);
}
eng::SceneObject* RoadKit::Crossing(eng::SceneObject* parent, const glm::vec3& position) {
  return Piece(parent, RoadPiece::Crossing, 0, position);
}
eng::SceneObject* RoadKit::TJunction(eng::SceneObject* parent, const glm::vec3& position, int rotation) {
  return Piece(parent, RoadPiece::TJunction, rotation, position);
}
eng::SceneObject* RoadKit::Bend(eng::SceneObject* parent, const glm::vec3& position, int rotation) {
  return Piece(parent, RoadPiece::Bend, rotation, position);
}
eng::SceneObject* RoadKit::Roundabout(eng::SceneObject* parent, const glm::vec3& position) {
  return Piece(parent, RoadPiece::Roundabout, 0, position);
}

// Bays lie side by side along local X, open towards -Z. A count below 1 is raised to 1. `bays` may
// be null; otherwise the centres are added to what it already holds, in world space.
eng::SceneObject* RoadKit::ParkingBays(eng::SceneObject* parent, const glm::vec3& position, float yawDegrees, int count,
                                  std::vector<glm::vec3>* bays) {
  count = std::max(count, 1);
  const auto mesh = KitMeshes::Get("Road/ParkingBays" + std::to_string(count), [count] {
    eng::MeshBuilder b;
    const float half = kBayWidth * static_cast<float>(count) * 0.5f, d = kBayDepth * 0.5f, w = 0.12f;
    // One more line than bays, as neighbours share the line between them.
    for (int i = 0; i <= count; ++i) {
      const float x = -half + kBayWidth * static_cast<float>(i);
      Flat(b, {x - w * 0.5f, -d}, {x + w * 0.5f, d}, kMark, P::kLaneWhite);
    }
    Flat(b, {-half, d - w}, {half, d}, kMark, P::kLaneWhite);
    return b.Build();
  });
  eng::SceneObject* o = KitMeshes::Child(parent, "ParkingBays", position, yawDegrees);
  KitMeshes::Draw(o, mesh, glm::vec4(1.f), true, false);
  if (bays) {
    const float half = kBayWidth * static_cast<float>(count) * 0.5f;
    // Bay centres sit half a width in from each line: two bays give -0.5 and +0.5 widths. The
    // object has been placed by now, so TransformPoint includes its position and yaw.
    for (int i = 0; i < count; ++i)
      bays->push_back(o->transform().TransformPoint({-half + kBayWidth * (static_cast<float>(i) + 0.5f), 0.f, 0.f}));
  }
  return o;
}

eng::SceneObject* RoadKit::Lot(eng::SceneObject* parent, const glm::vec3& center, glm::vec2 size, LotSurface surface) {
  // Indexed by the LotSurface value, so the order here must follow the enum's.
  static const glm::vec4 colors[] = {P::kGrass, P::kPaved, P::kForecourt};
  const auto mesh = KitMeshes::Get("Road/LotSlab", [] {
    eng::MeshBuilder b;
    // One metre square and white, so a single mesh serves lots of any size and colour.
    BoxPart(b, {-0.5f, kBase, -0.5f}, {0.5f, kPavementTop, 0.5f}, glm::vec4(1.f));
    return b.Build();
  });
  eng::SceneObject* o = KitMeshes::Child(parent, "Lot", center);
  // Only x and z are stretched; y stays 1 so the slab keeps its true height and its top stays
  // level with the pavements.
  o->transform().SetLocalScale({size.x, 1.f, size.y});
  KitMeshes::Draw(o, mesh, colors[static_cast<int>(surface)], true, false);
  // Given in unit size to match the slab, since the object's scale stretches it to the lot.
  KitColliders::Walkable(o, {0.f, kPavementTop - 0.1f, 0.f}, {1.f, 0.2f, 1.f});
  return o;
}

eng::SceneObject* RoadKit::Ground(eng::SceneObject* parent, const glm::vec3& center, glm::vec2 size) {
  const auto mesh = KitMeshes::Get("Road/Ground", [] { return eng::MeshFactory::Plane(1.f, 1.f); });
  // The drop is added to the given centre, so callers pass the height of the asphalt, not that of
  // the grass.
  eng::SceneObject* o = KitMeshes::Child(parent, "Ground", center + glm::vec3(0.f, kGrassDrop, 0.f));
  o->transform().SetLocalScale({size.x, 1.f, size.y});
  KitMeshes::Draw(o, mesh, P::kGrass, true, false);
  // The box lies below the plane, with its top at the drawn surface.
  KitColliders::Ground(o, {0.f, -0.1f, 0.f}, {1.f, 0.2f, 1.f});
  return o;
}

}  // namespace game
