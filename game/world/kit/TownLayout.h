#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/kit/RoadKit.h"
#include "game/world/kit/RoadPiece.h"

namespace game {

// A generated town on the 20 m road grid: blocks of 2 x 2 tiles between
// roads, a ring road round the edge and a main street across the middle that
// splits the town into a north side and a south side, with a roundabout at
// the centre. It is plain data: what lies where, the named places scene
// builders put things at, the lanes traffic follows and the pavements people
// walk. The same seed always gives the same town. TownBuilder turns it into
// scene objects. North is -Z, east is +X.
class TownLayout {
 public:
  struct Settings {
    int blocksX = 4;  // 2..8 each way
    int blocksZ = 4;
    glm::vec3 origin{0.f};  // the centre of the town
    int sellerSpots = 6;    // roadside sellers, half on each side
  };

  enum class Side { North, South };
  enum class LotUse { House, Shop, Office, Park, Dealership, AuctionHall, GarageHall, FuelStation };
  enum class PropKind { StreetLamp, Tree, Bench, Fence, BusStop };

  struct Tile {
    RoadPiece piece = RoadPiece::None;
    int rotation = 0;
    int block = -1;  // index into blocks for a tile inside a block
  };
  struct Block {
    glm::ivec2 index{0};
    glm::vec3 center{0.f};
    Side side = Side::North;
    bool commercial = false;  // on the main street
  };
  // A building plot. The building's front faces the lot's forward (yaw, degrees
  // about +Y; yaw 0 faces north), towards the street it stands on.
  struct Lot {
    LotUse use = LotUse::House;
    glm::vec3 center{0.f};
    glm::vec2 size{20.f};
    float yaw = 0.f;
    int block = -1;
    Side side = Side::North;
    int style = 0;  // shape variant of its kind
    int wall = 0;   // index into KitPalette::kWalls
    int roof = 0;   // index into KitPalette::kRoofs (awning colour for shops)
    int floors = 1;
  };
  // A named place: where it is, which way it faces (yaw, degrees) and its side.
  struct Anchor {
    std::string name;
    glm::vec3 position{0.f};
    float yaw = 0.f;
    Side side = Side::North;
  };
  // Points in driving (or walking) order; a loop runs back from the last to the first.
  struct Path {
    std::string name;
    std::vector<glm::vec3> points;
    bool loop = true;
  };
  // Where traffic waits before a zebra crossing at a junction: a box on the
  // arriving lane (centre, full size in its own frame, yaw = travel direction).
  struct StopVolume {
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};
    float yaw = 0.f;
    glm::ivec2 junction{0};
  };
  struct Prop {
    PropKind kind = PropKind::Tree;
    glm::vec3 position{0.f};
    float yaw = 0.f;
    int variant = 0;
    float size = 0.f;  // a fence's length, a tree's scale
  };

  static TownLayout Generate(std::uint32_t seed);
  static TownLayout Generate(std::uint32_t seed, const Settings& settings);
  // Seeded from eng::Random (seed it for a repeatable run).
  static TownLayout GenerateRandom();
  static TownLayout GenerateRandom(const Settings& settings);

  int width() const { return width_; }   // tiles west to east
  int depth() const { return depth_; }   // tiles north to south
  int mainStreetRow() const { return mainRow_; }
  std::uint32_t seed() const { return seed_; }
  const Settings& settings() const { return settings_; }
  const Tile& TileAt(int x, int z) const;
  glm::vec3 TileCenter(int x, int z) const;
  bool CellOf(const glm::vec3& p, int& x, int& z) const;  // false outside the grid
  RoadKit::Surface SurfaceAt(const glm::vec3& p) const;
  Side SideOf(const glm::vec3& p) const;
  // The world extents of the grid (x, z).
  glm::vec2 Min() const;
  glm::vec2 Max() const;

  const Anchor* FindAnchor(const std::string& name) const;
  std::vector<const Anchor*> AnchorsWithPrefix(const std::string& prefix) const;

  std::vector<Tile> tiles;
  std::vector<Block> blocks;
  std::vector<Lot> lots;
  std::vector<Anchor> anchors;
  std::vector<Path> trafficPaths;
  std::vector<Path> pedestrianPaths;
  std::vector<StopVolume> stopVolumes;
  std::vector<Prop> props;

  // Turns a direction on the ground into the yaw that faces it, and back.
  static float YawFacing(glm::vec2 direction);
  static glm::vec2 Forward(float yawDegrees);
  // A point given in a lot's frame (x right, z back from its front) in world space.
  static glm::vec3 LotPoint(const Lot& lot, glm::vec3 local);

 private:
  Settings settings_;
  std::uint32_t seed_ = 0;
  int width_ = 0, depth_ = 0, mainRow_ = 0;
};

}  // namespace game
