#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "game/world/kit/RoadPiece.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// Road tiles on a 20 m grid: two 4 m lanes with 1 m shoulders (10 m of
// asphalt), kerbs and 4.75 m pavements, so a tile is road from edge to edge.
// Traffic keeps to the right. A tile turned by `rotation` quarter turns is
// yawed rotation x 90 degrees (counter-clockwise seen from above: east turns north).
class RoadKit {
 public:
  static constexpr float kTile = 20.f;
  static constexpr float kAsphaltHalf = 5.f;    // asphalt from the centre line to the kerb
  static constexpr float kLaneOffset = 2.5f;    // a lane's centre from the centre line
  static constexpr float kKerbWidth = 0.25f;
  static constexpr float kPavementInner = 5.25f;  // where the pavement starts
  static constexpr float kPavementTop = 0.15f;
  static constexpr float kKerbTop = 0.16f;
  static constexpr float kBendRadius = 10.f;    // a bend's centre line around its tile corner
  static constexpr float kIslandRadius = 3.75f;  // roundabout island, kerb included
  static constexpr float kRoundaboutLane = 5.8f;
  static constexpr float kRoundaboutOuter = 8.f;  // the corner pavements keep clear of this circle

  // Tile edges as bits.
  static constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

  enum class Surface { Grass, Lot, Asphalt, Pavement, Island };
  enum class LotSurface { Grass, Paved, Forecourt };

  // The edges a piece joins, turned by `rotation` quarter turns.
  static int Connections(RoadPiece piece, int rotation);
  // The piece and turn whose edges are exactly `mask`; false when none.
  static bool Fit(int mask, RoadPiece& piece, int& rotation);
  // What lies at `local` (x, z offset from the tile's centre, world axes) on a turned piece.
  static Surface SurfaceAt(RoadPiece piece, int rotation, glm::vec2 local);
  // Turns a world-axis offset into the piece's unturned frame and back.
  static glm::vec2 ToPiece(int rotation, glm::vec2 offset);
  static glm::vec2 FromPiece(int rotation, glm::vec2 local);

  // A road tile centred at `position` (a static mesh, walkable ground).
  static eng::SceneObject* Piece(eng::SceneObject* parent, RoadPiece piece, int rotation, const glm::vec3& position);
  static eng::SceneObject* Straight(eng::SceneObject* parent, const glm::vec3& position, int rotation = 0);
  static eng::SceneObject* Crossing(eng::SceneObject* parent, const glm::vec3& position);
  static eng::SceneObject* TJunction(eng::SceneObject* parent, const glm::vec3& position, int rotation = 0);
  static eng::SceneObject* Bend(eng::SceneObject* parent, const glm::vec3& position, int rotation = 0);
  static eng::SceneObject* Roundabout(eng::SceneObject* parent, const glm::vec3& position);
  static std::shared_ptr<eng::Mesh> PieceMesh(RoadPiece piece);

  // A row of `count` parking bays painted on the ground, bays opening towards
  // the object's forward; `bays` receives their centres (world space).
  static eng::SceneObject* ParkingBays(eng::SceneObject* parent, const glm::vec3& position, float yawDegrees, int count,
                                  std::vector<glm::vec3>* bays = nullptr);
  static constexpr float kBayWidth = 3.f;
  static constexpr float kBayDepth = 5.5f;

  // A block's ground at pavement height, centred at `center` (its top at center.y + kPavementTop).
  static eng::SceneObject* Lot(eng::SceneObject* parent, const glm::vec3& center, glm::vec2 size, LotSurface surface);
  // The grass plane everything stands on, a little below the asphalt.
  static eng::SceneObject* Ground(eng::SceneObject* parent, const glm::vec3& center, glm::vec2 size);
};

}  // namespace game
