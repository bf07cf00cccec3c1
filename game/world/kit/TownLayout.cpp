/*
 * Builds a town as plain data from a seed and settings, and answers questions about the result.
 * Generate works in a fixed order: grid size, road tiles, blocks, lots, named anchors, paths, stop
 * boxes and last the props, as later stages read what earlier ones stored. Its random choices come
 * from one TownRng, so adding, dropping or moving a draw changes what is drawn after it for the
 * same seed. The helpers at the top turn lane corners into path points; the queries read the
 * stored grid and lists, and Generate itself uses several of them.
 */
#include "game/world/kit/TownLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/PropKit.h"

namespace game {
namespace {

constexpr float kTile = RoadKit::kTile;
constexpr float kHalf = kTile * 0.5f;
constexpr float kLane = RoadKit::kLaneOffset;
constexpr float kWalkOut = 2.4f;   // people walk this far out from a block's edge
constexpr float kLampOut = 5.8f;   // lamp posts from a road's centre line
constexpr float kTop = RoadKit::kPavementTop;

// The town's own random numbers (splitmix64): the same seed gives the same
// town on every platform, whatever else draws from eng::Random.
class TownRng {
 public:
  explicit TownRng(std::uint32_t seed) : s_(0x243F6A8885A308D3ull ^ (static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull)) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Picks from lo to hi - 1: Range(3, 6) gives 3, 4 or 5. An empty range returns lo without
  // drawing, so the sequence stays where it was.
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo)); }
  float Float(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
  }
  // Uses up one number whatever p is. The 24-bit draw stays below 1, so p = 1 always passes and p
  // = 0 never does.
  bool Chance(float p) { return Float(0.f, 1.f) < p; }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    // Fisher-Yates from the back: slot i - 1 swaps with one of the slots 0 to i - 1. std::shuffle
    // would not do, as its result may differ between standard libraries.
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(Range(0, static_cast<int>(i)))]);
  }

 private:
  std::uint64_t s_;
};

glm::vec2 XZ(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec3 At(glm::vec2 p, float y) { return {p.x, y, p.y}; }
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }  // > 0: b turns right of a (seen from above)
glm::vec2 RightOf(glm::vec2 heading) { return {-heading.y, heading.x}; }

// Adds segments + 1 points, both ends included, the shorter way round. The radius comes from
// `from` alone, so `to` must lie at the same distance or the arc misses it.
void AppendArc(std::vector<glm::vec3>& pts, glm::vec2 center, glm::vec2 from, glm::vec2 to, int segments, float y) {
  const float r = glm::length(from - center);
  const float a0 = glm::degrees(std::atan2(from.y - center.y, from.x - center.x));
  // The difference of two atan2 angles can pass half a turn: from 170 to -170 degrees gives -340,
  // which the loops bring to 20.
  float sweep = glm::degrees(std::atan2(to.y - center.y, to.x - center.x)) - a0;
  while (sweep > 180.f) sweep -= 360.f;
  while (sweep < -180.f) sweep += 360.f;
  for (int i = 0; i <= segments; ++i)
    pts.push_back(At(KitShapes::OnCircle(center, r, a0 + sweep * static_cast<float>(i) / static_cast<float>(segments)), y));
}

// The lane points of one turn: arriving along `in` on the lane through `corner`
// (where the arriving and leaving lanes cross), leaving along `out`.
void AppendTurn(const TownLayout& t, std::vector<glm::vec3>& pts, glm::vec2 corner, glm::vec2 in, glm::vec2 out) {
  int cx = 0, cz = 0;
  const float y = t.settings().origin.y;
  if (!t.CellOf(At(corner, y), cx, cz)) return;
  const TownLayout::Tile& tile = t.TileAt(cx, cz);
  const glm::vec2 c = XZ(t.TileCenter(cx, cz));
  // Entry and exit lie on the lanes at the tile's edges. Taking the tile centre as (0, 0), a turn
  // from north to east has its corner at (kLane, kLane), its entry at (kLane, 10) and its exit at
  // (10, kLane).
  const glm::vec2 entry = corner - in * (glm::dot(corner - c, in) + kHalf);
  const glm::vec2 exit = corner + out * (kHalf - glm::dot(corner - c, out));
  const bool right = Cross(in, out) > 0.f;
  switch (tile.piece) {
    case RoadPiece::Roundabout: {
      // Counter-clockwise round the island (seen from above), keeping to the right.
      const float phi = glm::degrees(std::atan2(corner.y - c.y, corner.x - c.x));
      const float s = right ? 1.f : -1.f;
      pts.push_back(At(entry, y));
      for (int i = 0; i <= 4; ++i)
        pts.push_back(At(KitShapes::OnCircle(c, RoadKit::kRoundaboutLane, phi + s * (35.f - 17.5f * static_cast<float>(i))), y));
      pts.push_back(At(exit, y));
      break;
    }
    case RoadPiece::Bend: {
      // Both lanes of a bend share one centre. A right turn runs on the inner lane, hence the
      // smaller radius; with the signs swapped the arc would leave its lane.
      const float r = RoadKit::kBendRadius + (right ? -kLane : kLane);
      AppendArc(pts, corner - in * r + out * r, corner - in * r, corner + out * r, 6, y);
      break;
    }
    default: {
      const float r = kLane;
      pts.push_back(At(entry, y));
      AppendArc(pts, corner - in * r + out * r, corner - in * r, corner + out * r, 3, y);
      pts.push_back(At(exit, y));
      break;
    }
  }
}

struct Turn {
  glm::vec2 corner, in, out;
};

// Only the turns give points. From one turn's exit to the next one's entry the path is a straight
// line, and Path::loop stays true to close it.
TownLayout::Path Loop(const TownLayout& t, const std::string& name, const std::vector<Turn>& turns) {
  TownLayout::Path p;
  p.name = name;
  for (const Turn& turn : turns) AppendTurn(t, p.points, turn.corner, turn.in, turn.out);
  return p;
}

// Clockwise round the rectangle of lots (x0, z0)-(x1, z1) on the lanes next to it.
TownLayout::Path InnerLoop(const TownLayout& t, const std::string& name, glm::vec2 lo, glm::vec2 hi) {
  // The road's centre line runs half a tile outside the lots, and the lane lies kLane back towards
  // them. Going clockwise keeps the lots on the right, so all four corners are right turns.
  const float xw = lo.x - kHalf + kLane, xe = hi.x + kHalf - kLane;
  const float zn = lo.y - kHalf + kLane, zs = hi.y + kHalf - kLane;
  return Loop(t, name, {{{xw, zn}, {0, -1}, {1, 0}}, {{xe, zn}, {1, 0}, {0, 1}},
                        {{xe, zs}, {0, 1}, {-1, 0}}, {{xw, zs}, {-1, 0}, {0, -1}}});
}

// Counter-clockwise on the far lanes of the roads round the rectangle.
TownLayout::Path OuterLoop(const TownLayout& t, const std::string& name, glm::vec2 lo, glm::vec2 hi) {
  const float xw = lo.x - kHalf - kLane, xe = hi.x + kHalf + kLane;
  const float zn = lo.y - kHalf - kLane, zs = hi.y + kHalf + kLane;
  return Loop(t, name, {{{xw, zn}, {-1, 0}, {0, 1}}, {{xw, zs}, {0, 1}, {1, 0}},
                        {{xe, zs}, {1, 0}, {0, -1}}, {{xe, zn}, {0, -1}, {-1, 0}}});
}

glm::vec2 EdgeDir(int edge) {
  switch (edge) {
    case RoadKit::kNorth: return {0, -1};
    case RoadKit::kEast: return {1, 0};
    case RoadKit::kSouth: return {0, 1};
    default: return {-1, 0};
  }
}

}  // namespace

// North (0, -1) gives 0, west (-1, 0) gives 90 and east (1, 0) gives -90; the vector's length
// doesn't matter.
float TownLayout::YawFacing(glm::vec2 d) { return glm::degrees(std::atan2(-d.x, -d.y)); }

glm::vec2 TownLayout::Forward(float yaw) {
  const float a = glm::radians(yaw);
  return {-std::sin(a), -std::cos(a)};
}

// Rotates by the lot's yaw, then moves to its centre. At yaw 180, local (0, 0, -20) lands 20 m
// south of the centre. Lot centres already stand at pavement height, so local y counts from there.
glm::vec3 TownLayout::LotPoint(const Lot& lot, glm::vec3 local) {
  const float a = glm::radians(lot.yaw), c = std::cos(a), s = std::sin(a);
  return lot.center + glm::vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
}

// Positions off the grid get a shared empty tile (no road, block -1), so callers can look at
// neighbours without checking the edge first.
const TownLayout::Tile& TownLayout::TileAt(int x, int z) const {
  static const Tile none;
  if (x < 0 || z < 0 || x >= width_ || z >= depth_) return none;
  return tiles[static_cast<std::size_t>(z * width_ + x)];
}

// The grid is centred on the origin: with 13 columns tile 6 sits on it, with 10 it falls between
// tiles 4 and 5.
glm::vec3 TownLayout::TileCenter(int x, int z) const {
  return settings_.origin + glm::vec3((static_cast<float>(x) - static_cast<float>(width_ - 1) * 0.5f) * kTile, 0.f,
                                      (static_cast<float>(z) - static_cast<float>(depth_ - 1) * 0.5f) * kTile);
}

// The inverse of TileCenter, each cell reaching half a tile either way. x and z are written even
// when the result is false.
bool TownLayout::CellOf(const glm::vec3& p, int& x, int& z) const {
  const float fx = (p.x - settings_.origin.x) / kTile + static_cast<float>(width_) * 0.5f;
  const float fz = (p.z - settings_.origin.z) / kTile + static_cast<float>(depth_) * 0.5f;
  // A plain cast would turn -0.3 into 0 and accept a point just outside the grid; floor makes it
  // -1.
  x = static_cast<int>(std::floor(fx));
  z = static_cast<int>(std::floor(fz));
  return x >= 0 && z >= 0 && x < width_ && z < depth_;
}

glm::vec2 TownLayout::Min() const { return XZ(TileCenter(0, 0)) - glm::vec2(kHalf); }
glm::vec2 TownLayout::Max() const { return XZ(TileCenter(width_ - 1, depth_ - 1)) + glm::vec2(kHalf); }

RoadKit::Surface TownLayout::SurfaceAt(const glm::vec3& p) const {
  int x = 0, z = 0;
  if (!CellOf(p, x, z)) return RoadKit::Surface::Grass;
  const Tile& t = TileAt(x, z);
  if (t.piece == RoadPiece::None) return RoadKit::Surface::Lot;
  return RoadKit::SurfaceAt(t.piece, t.rotation, XZ(p) - XZ(TileCenter(x, z)));
}

// Compares with the main street's centre line; a point exactly on it counts as south.
TownLayout::Side TownLayout::SideOf(const glm::vec3& p) const {
  return p.z < TileCenter(0, mainRow_).z ? Side::North : Side::South;
}

// Returns the first match or null. The pointer goes into this layout's `anchors`, so it is lost
// when that list grows or the layout is destroyed.
const TownLayout::Anchor* TownLayout::FindAnchor(const std::string& name) const {
  for (const Anchor& a : anchors)
    if (a.name == name) return &a;
  return nullptr;
}

std::vector<const TownLayout::Anchor*> TownLayout::AnchorsWithPrefix(const std::string& prefix) const {
  std::vector<const Anchor*> out;
  for (const Anchor& a : anchors)
    if (a.name.compare(0, prefix.size(), prefix) == 0) out.push_back(&a);
  return out;
}

TownLayout TownLayout::Generate(std::uint32_t seed) { return Generate(seed, Settings{}); }

TownLayout TownLayout::GenerateRandom() { return GenerateRandom(Settings{}); }

TownLayout TownLayout::GenerateRandom(const Settings& settings) {
  return Generate(static_cast<std::uint32_t>(eng::Random::Range(0, 0x7FFFFFFF)), settings);
}

TownLayout TownLayout::Generate(std::uint32_t seed, const Settings& in) {
  TownLayout t;
  Settings s = in;
  // Two blocks each way is the least that holds the four special blocks below, which use the
  // indices n / 2 - 1 and n / 2.
  s.blocksX = std::clamp(s.blocksX, 2, 8);
  s.blocksZ = std::clamp(s.blocksZ, 2, 8);
  s.sellerSpots = std::max(s.sellerSpots, 0);
  t.settings_ = s;
  t.seed_ = seed;
  // Each block takes one road and two lot tiles, and a last road closes the far edge: 4 blocks
  // make 13 tiles. Sizes and main row must be set before TileCenter or SideOf is used.
  t.width_ = 3 * s.blocksX + 1;
  t.depth_ = 3 * s.blocksZ + 1;
  t.mainRow_ = 3 * (s.blocksZ / 2);
  const int w = t.width_, d = t.depth_;
  const float y0 = s.origin.y;
  TownRng rng(seed);

  // Roads: every third row and column; each tile's piece follows its neighbours.
  t.tiles.assign(static_cast<std::size_t>(w * d), Tile{});
  auto isRoad = [&](int x, int z) { return x >= 0 && z >= 0 && x < w && z < d && (x % 3 == 0 || z % 3 == 0); };
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      if (!isRoad(x, z)) continue;
      // One bit per neighbouring road tile; nothing outside the grid counts. A corner of the town
      // has two, a junction on the ring road three, an inner one four.
      const int mask = (isRoad(x, z - 1) ? RoadKit::kNorth : 0) | (isRoad(x + 1, z) ? RoadKit::kEast : 0) |
                       (isRoad(x, z + 1) ? RoadKit::kSouth : 0) | (isRoad(x - 1, z) ? RoadKit::kWest : 0);
      Tile& tile = t.tiles[static_cast<std::size_t>(z * w + x)];
      RoadKit::Fit(mask, tile.piece, tile.rotation);
    }
  const int cx = 3 * (s.blocksX / 2);
  // Replaces the piece Fit chose. With at least two blocks each way this tile is never on the ring
  // road, so all four arms exist.
  t.tiles[static_cast<std::size_t>(t.mainRow_ * w + cx)].piece = RoadPiece::Roundabout;

  // Blocks: the two rows along the main street are the shopping streets.
  for (int bj = 0; bj < s.blocksZ; ++bj)
    for (int bi = 0; bi < s.blocksX; ++bi) {
      Block b;
      b.index = {bi, bj};
      b.center = (t.TileCenter(3 * bi + 1, 3 * bj + 1) + t.TileCenter(3 * bi + 2, 3 * bj + 2)) * 0.5f;
      b.side = bj < s.blocksZ / 2 ? Side::North : Side::South;
      b.commercial = bj == s.blocksZ / 2 - 1 || bj == s.blocksZ / 2;
      const int index = static_cast<int>(t.blocks.size());
      for (int dz = 1; dz <= 2; ++dz)
        for (int dx = 1; dx <= 2; ++dx) t.tiles[static_cast<std::size_t>((3 * bj + dz) * w + 3 * bi + dx)].block = index;
      t.blocks.push_back(b);
    }

  // Plots. The dealership and the auction hall face each other across the
  // main street west and east of the roundabout; the garage and the fuel
  // station sit beside them.
  const glm::ivec2 dealer(s.blocksX / 2 - 1, s.blocksZ / 2 - 1), auction(s.blocksX / 2, s.blocksZ / 2);
  // For 4 x 4 blocks: dealer (1, 1), auction (2, 2), garage (1, 2), fuel (2, 1), the four blocks
  // round the roundabout.
  const glm::ivec2 garage(s.blocksX / 2 - 1, s.blocksZ / 2), fuel(s.blocksX / 2, s.blocksZ / 2 - 1);
  // Each of the four blocks is in the grid and met once, so these are all set after the loop; they
  // are used below without a check.
  int dealerLot = -1, auctionLot = -1, garageLot = -1, fuelLot = -1;
  for (std::size_t bIndex = 0; bIndex < t.blocks.size(); ++bIndex) {
    const Block& b = t.blocks[bIndex];
    Lot lot;
    lot.block = static_cast<int>(bIndex);
    lot.side = b.side;
    if (b.index == dealer || b.index == auction) {
      lot.use = b.index == dealer ? LotUse::Dealership : LotUse::AuctionHall;
      lot.center = b.center + glm::vec3(0.f, kTop, 0.f);
      lot.size = glm::vec2(2.f * kTile);
      lot.yaw = b.index == dealer ? 180.f : 0.f;
      (b.index == dealer ? dealerLot : auctionLot) = static_cast<int>(t.lots.size());
      t.lots.push_back(lot);
      continue;
    }
    // Quarters come in the order north-west, north-east, south-west, south-east. `lot` is reused
    // for all four, so a field that varies must be set anew on each pass.
    for (int qz = 0; qz < 2; ++qz)
      for (int qx = 0; qx < 2; ++qx) {
        lot.center = b.center + glm::vec3(qx ? kHalf : -kHalf, kTop, qz ? kHalf : -kHalf);
        lot.size = glm::vec2(kTile);
        const bool onMain = (b.side == Side::North && qz == 1 && b.index.y == s.blocksZ / 2 - 1) ||
                            (b.side == Side::South && qz == 0 && b.index.y == s.blocksZ / 2);
        const glm::vec2 dirX(qx ? 1.f : -1.f, 0.f), dirZ(0.f, qz ? 1.f : -1.f);
        // A lot on the main street has to face it, and then the || draws no number. The others
        // face either of the two streets at their corner.
        const bool faceZ = onMain || rng.Chance(0.5f);
        lot.yaw = YawFacing(faceZ ? dirZ : dirX);
        if (b.index == garage && qx == 1 && qz == 0) {
          lot.use = LotUse::GarageHall;
          lot.yaw = 0.f;
          garageLot = static_cast<int>(t.lots.size());
        } else if (b.index == fuel && qx == 1 && qz == 1) {
          lot.use = LotUse::FuelStation;
          lot.yaw = 180.f;
          fuelLot = static_cast<int>(t.lots.size());
        } else if (b.commercial) {
          const float r = rng.Float(0.f, 1.f);
          lot.use = onMain ? (r < 0.65f ? LotUse::Shop : LotUse::Office)
                           : (r < 0.5f ? LotUse::House : r < 0.75f ? LotUse::Shop : LotUse::Office);
        } else {
          lot.use = rng.Chance(0.12f) ? LotUse::Park : LotUse::House;
        }
        // Style, wall and roof are drawn for garage, fuel station and parks too, so the use
        // changes the number of draws here only through an office's floors.
        const int styles = lot.use == LotUse::Shop ? BuildingKit::kShopStyles : BuildingKit::kHouseStyles;
        lot.style = rng.Range(0, styles);
        lot.wall = rng.Range(0, 8);
        lot.roof = rng.Range(0, 4);
        lot.floors = lot.use == LotUse::Office ? rng.Range(3, 6) : (lot.use == LotUse::Shop && lot.style == 2 ? 2 : 1);
        t.lots.push_back(lot);
      }
  }
  // If no park was drawn, the last house in the list becomes one. With two block rows both are
  // commercial, so this is the only way to get a park there. It has to come before Home is chosen
  // and the gardens are planted, as both go by the lot's use.
  if (std::none_of(t.lots.begin(), t.lots.end(), [](const Lot& l) { return l.use == LotUse::Park; }))
    for (auto it = t.lots.rbegin(); it != t.lots.rend(); ++it)
      if (it->use == LotUse::House) {
        it->use = LotUse::Park;
        break;
      }

  // From here on `lots` must not grow: the lot references and the home pointer below point into
  // it.
  auto addAnchor = [&](const std::string& name, glm::vec3 p, float yaw) { t.anchors.push_back({name, p, yaw, t.SideOf(p)}); };

  // The dealership.
  const Lot& dl = t.lots[static_cast<std::size_t>(dealerLot)];
  addAnchor("Dealership", LotPoint(dl, BuildingKit::kDealershipDoor), dl.yaw);
  addAnchor("DealershipComputer", LotPoint(dl, BuildingKit::kDealershipComputer), dl.yaw);
  for (int i = 0; i < 2; ++i)
    addAnchor("ShowroomSpot" + std::to_string(i), LotPoint(dl, BuildingKit::kShowroomSpots[i]),
              dl.yaw + 150.f);
  for (int i = 0; i < BuildingKit::kDealershipBayCount; ++i) {
    // Centres the row: four bays would sit at -1.5, -0.5, 0.5 and 1.5 widths. Yaws aren't wrapped,
    // so with dl.yaw at 180 the spots get 360, north again.
    const float x = RoadKit::kBayWidth * (static_cast<float>(i) + 0.5f - BuildingKit::kDealershipBayCount * 0.5f);
    addAnchor("ParkingSpot" + std::to_string(i),
              LotPoint(dl, BuildingKit::kDealershipBays + glm::vec3(x, 0.f, 0.f)), dl.yaw + 180.f);
  }
  addAnchor("DealershipSign", LotPoint(dl, BuildingKit::kDealershipSign), dl.yaw);
  // It is 20 m from the lot's centre to its edge and 10 m more to the street's centre line; kLane
  // less gives the near lane. -kTop takes off the lot's raised height, leaving the point at road
  // level.
  addAnchor("DealershipEntrance", LotPoint(dl, {BuildingKit::kDrivewayX, -kTop, -(kTile + kHalf - kLane)}), dl.yaw + 180.f);
  addAnchor("PlayerStart", LotPoint(dl, {-5.f, 0.f, -22.5f}), dl.yaw);
  addAnchor("FoodStand", LotPoint(dl, {-16.f, 0.f, -22.4f}), dl.yaw);

  // The player's home: the house on the north side nearest the dealership.
  const Lot* home = nullptr;
  for (const Lot& l : t.lots)
    if (l.use == LotUse::House && l.side == Side::North &&
        (!home || glm::distance(l.center, dl.center) < glm::distance(home->center, dl.center)))
      home = &l;
  // A town can end up without a house on the north side. Then there is no such anchor and
  // FindAnchor returns null for it.
  if (home) addAnchor("Home", LotPoint(*home, BuildingKit::HouseDoor(home->style)), home->yaw);

  // The auction hall, the garage and the fuel station.
  const Lot& al = t.lots[static_cast<std::size_t>(auctionLot)];
  addAnchor("AuctionHall", LotPoint(al, BuildingKit::kAuctionDoor), al.yaw);
  addAnchor("AuctionStage", LotPoint(al, BuildingKit::kAuctionStage), al.yaw + 180.f);
  for (int i = 0; i < BuildingKit::kAuctionBayCount; ++i) {
    const float x = RoadKit::kBayWidth * (static_cast<float>(i) + 0.5f - BuildingKit::kAuctionBayCount * 0.5f);
    addAnchor("AuctionParking" + std::to_string(i), LotPoint(al, BuildingKit::kAuctionBays + glm::vec3(x, 0.f, 0.f)),
              al.yaw + 180.f);
  }
  const Lot& gl = t.lots[static_cast<std::size_t>(garageLot)];
  addAnchor("Garage", LotPoint(gl, BuildingKit::kGarageDoor), gl.yaw);
  addAnchor("GarageInside", LotPoint(gl, BuildingKit::kGarageInside), gl.yaw + 180.f);
  const Lot& fl = t.lots[static_cast<std::size_t>(fuelLot)];
  addAnchor("FuelStation", LotPoint(fl, PropKit::kFuelKioskDoor), fl.yaw);
  for (int i = 0; i < 2; ++i)
    addAnchor("FuelPump" + std::to_string(i), LotPoint(fl, PropKit::kFuelPumps[i]), fl.yaw);

  // The bus stop: on the south pavement of the main street, before the garage.
  const glm::vec3 busTile = t.TileCenter(3 * garage.x + 1, t.mainRow_);
  // The tile lies one west of the garage's lot, so eastbound traffic reaches the stop first. The
  // bay below is in that eastbound lane, at road height.
  addAnchor("BusStop", busTile + glm::vec3(0.f, kTop, 8.3f), 0.f);
  addAnchor("BusStopBay", busTile + glm::vec3(0.f, 0.f, kLane), YawFacing({1.f, 0.f}));
  t.props.push_back({PropKind::BusStop, busTile + glm::vec3(0.f, kTop, 8.3f), 0.f, 0, 0.f});

  addAnchor("TownCentre", t.TileCenter(cx, t.mainRow_), 0.f);
  addAnchor("BuyerSpawn0", t.TileCenter(1, t.mainRow_) + glm::vec3(0.f, kTop, -7.6f), YawFacing({1.f, 0.f}));
  addAnchor("BuyerSpawn1", t.TileCenter(w - 2, t.mainRow_) + glm::vec3(0.f, kTop, 7.6f), YawFacing({-1.f, 0.f}));

  // Roadside sellers: a car on the pavement of a quiet street, the seller beside it.
  struct SellerCandidate {
    glm::vec3 car, stand;
    float carYaw, standYaw;
    bool quiet;  // before houses rather than shops
  };
  std::vector<SellerCandidate> north, south;
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      const Tile& tile = t.TileAt(x, z);
      if (tile.piece != RoadPiece::Straight || z == t.mainRow_) continue;
      const glm::vec2 along = (tile.rotation % 2 == 0) ? glm::vec2(0, 1) : glm::vec2(1, 0);
      for (float sgn : {-1.f, 1.f}) {
        const glm::vec2 n = RightOf(along) * sgn;
        const Tile& beyond = t.TileAt(x + static_cast<int>(n.x), z + static_cast<int>(n.y));
        if (beyond.block < 0) continue;
        const glm::vec2 c = XZ(t.TileCenter(x, z));
        // The car stands 6.6 m from the centre line, parallel to the road; the seller 2.1 m
        // further out and 1.2 m along, facing the street.
        SellerCandidate sc{At(c + n * 6.6f, y0 + kTop), At(c + n * 8.7f + along * 1.2f, y0 + kTop), YawFacing(along),
                           YawFacing(-n), !t.blocks[static_cast<std::size_t>(beyond.block)].commercial};
        (t.SideOf(sc.car) == Side::North ? north : south).push_back(sc);
      }
    }
  // Quiet streets first; a small town without any lends its shopping streets.
  for (auto* list : {&north, &south}) {
    // Shuffling first and partitioning stably keeps the random order within both groups.
    rng.Shuffle(*list);
    std::stable_partition(list->begin(), list->end(), [](const SellerCandidate& c) { return c.quiet; });
  }
  int sellerIndex = 0;
  for (auto* list : {&north, &south}) {
    std::vector<SellerCandidate> taken;
    // The north side takes the odd one: 7 spots split into 4 and 3.
    const int want = list == &north ? (s.sellerSpots + 1) / 2 : s.sellerSpots / 2;
    for (const SellerCandidate& sc : *list) {
      if (static_cast<int>(taken.size()) >= want) break;
      // The two pavements of one tile are 13.2 m apart and neighbouring tiles 20 m, so neither
      // pair can both be taken. When candidates run out, the town has fewer spots than asked for.
      if (std::any_of(taken.begin(), taken.end(), [&](const SellerCandidate& o) { return glm::distance(o.car, sc.car) < 30.f; }))
        continue;
      taken.push_back(sc);
      // The shared index joins a car to its seller. It goes up only when a spot is taken and runs
      // on from north to south, so the numbers have no gaps.
      addAnchor("SellerSpot" + std::to_string(sellerIndex), sc.car, sc.carYaw);
      addAnchor("SellerStand" + std::to_string(sellerIndex), sc.stand, sc.standYaw);
      ++sellerIndex;
    }
  }

  // Traffic: round every block clockwise on the lanes beside it, and both
  // ways round the ring road.
  for (const Block& b : t.blocks) {
    const glm::vec2 c = XZ(b.center);
    t.trafficPaths.push_back(InnerLoop(t, "Block" + std::to_string(b.index.x) + "_" + std::to_string(b.index.y),
                                       c - glm::vec2(kTile), c + glm::vec2(kTile)));
  }
  // The ring road is one tile wide, so the lots begin a tile in from the town's edge.
  const glm::vec2 lotsMin = t.Min() + glm::vec2(kTile), lotsMax = t.Max() - glm::vec2(kTile);
  t.trafficPaths.push_back(InnerLoop(t, "RingClockwise", lotsMin, lotsMax));
  t.trafficPaths.push_back(OuterLoop(t, "RingAnticlockwise", lotsMin, lotsMax));

  // People: round every block on its pavement.
  for (const Block& b : t.blocks) {
    const glm::vec2 lo = XZ(b.center) - glm::vec2(kTile + kWalkOut), hi = XZ(b.center) + glm::vec2(kTile + kWalkOut);
    Path p;
    p.name = "Walk" + std::to_string(b.index.x) + "_" + std::to_string(b.index.y);
    // South-west, north-west, north-east, south-east: clockwise, 22.4 m from the block's centre
    // each way.
    for (glm::vec2 q : {glm::vec2(lo.x, hi.y), lo, glm::vec2(hi.x, lo.y), hi}) p.points.push_back(At(q, y0 + kTop));
    t.pedestrianPaths.push_back(p);
  }

  // Where traffic waits before the zebra of each junction arm.
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      const Tile& tile = t.TileAt(x, z);
      if (tile.piece != RoadPiece::Crossing && tile.piece != RoadPiece::TJunction && tile.piece != RoadPiece::Roundabout)
        continue;
      const int mask = RoadKit::Connections(tile.piece, tile.rotation);
      for (int edge : {RoadKit::kNorth, RoadKit::kEast, RoadKit::kSouth, RoadKit::kWest}) {
        if (!(mask & edge)) continue;
        const glm::vec2 out = EdgeDir(edge), heading = -out;
        // The centre is 11.5 m out and the box 3 m long, so it starts at the junction tile's edge
        // and reaches back along the arm. On the north arm traffic heads south, and RightOf puts
        // the box on the west lane.
        const glm::vec2 p = XZ(t.TileCenter(x, z)) + out * (kHalf + 1.5f) + RightOf(heading) * kLane;
        t.stopVolumes.push_back({At(p, y0 + 1.f), {3.5f, 2.f, 3.f}, YawFacing(heading), {x, z}});
      }
    }

  // Street lamps along the straights, on alternate sides, clear of the named spots.
  auto nearAnchor = [&](glm::vec3 p, float r) {
    // Sees only the anchors added so far, so lamps, street trees and shop benches have to come
    // after them.
    return std::any_of(t.anchors.begin(), t.anchors.end(), [&](const Anchor& a) { return glm::distance(a.position, p) < r; });
  };
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      const Tile& tile = t.TileAt(x, z);
      if (tile.piece != RoadPiece::Straight) continue;
      const glm::vec2 along = (tile.rotation % 2 == 0) ? glm::vec2(0, 1) : glm::vec2(1, 0);
      // Both straights between two junctions get the same side, and the next stretch the other: on
      // row 0, x = 1 and 2 give 0, x = 4 and 5 give 1.
      const glm::vec2 n = RightOf(along) * (((x + z) / 3) % 2 ? 1.f : -1.f);
      const glm::vec3 p = At(XZ(t.TileCenter(x, z)) + n * kLampOut, y0 + kTop);
      if (!nearAnchor(p, 4.f)) t.props.push_back({PropKind::StreetLamp, p, YawFacing(-n), 0, 0.f});
      // The main street has trees on the other side, by the shop fronts.
      const glm::vec3 tree = At(XZ(t.TileCenter(x, z)) - n * 8.2f, y0 + kTop);
      if (z == t.mainRow_ && !nearAnchor(tree, 5.f)) t.props.push_back({PropKind::Tree, tree, 0.f, 0, 0.75f});
    }
  // A tree on the roundabout's island.
  t.props.push_back({PropKind::Tree, t.TileCenter(cx, t.mainRow_) + glm::vec3(0.f, 0.3f, 0.f), 0.f, 0, 1.2f});
  // Trees round the town on the grass beyond the ring road.
  const glm::vec2 lo = t.Min(), hi = t.Max();
  for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
    const bool alongX = sideIndex % 2 == 0;
    const float len = alongX ? hi.x - lo.x : hi.y - lo.y;
    // Sides run north, east, south, west. Each step is drawn after the tree's own numbers and puts
    // the next one 10 to 16 m on.
    for (float u = 6.f; u < len; u += rng.Float(10.f, 16.f)) {
      const float off = rng.Float(4.f, 12.f);
      glm::vec2 p = alongX ? glm::vec2(lo.x + u, sideIndex == 0 ? lo.y - off : hi.y + off)
                           : glm::vec2(sideIndex == 1 ? hi.x + off : lo.x - off, lo.y + u);
      // The draws stand in braces, which C++ evaluates from left to right. As plain function
      // arguments their order would be up to the compiler, and one seed could give different
      // towns.
      t.props.push_back({PropKind::Tree, At(p, y0), rng.Float(0.f, 360.f), rng.Range(0, PropKit::kTreeKinds),
                         rng.Float(0.85f, 1.3f)});
    }
  }
  // Gardens, parks and benches.
  for (const Lot& l : t.lots) {
    if (l.use == LotUse::House) {
      for (float sx : {-1.f, 1.f})
        if (rng.Chance(0.7f))
          t.props.push_back({PropKind::Tree, LotPoint(l, {sx * 7.f, 0.f, 7.f}), rng.Float(0.f, 360.f),
                             rng.Range(0, PropKit::kTreeKinds), rng.Float(0.7f, 1.0f)});
      // Measured along the front, each fence covers 2.2 to 9.8 m from the middle, which leaves a
      // 4.4 m gap between the two.
      for (float sx : {-1.f, 1.f})
        t.props.push_back({PropKind::Fence, LotPoint(l, {sx * 6.f, 0.f, -9.4f}), l.yaw, 0, 7.6f});
    } else if (l.use == LotUse::Park) {
      // Four to six trees, none more than 2 m in front of the centre; the benches at 6 m stay
      // clear of them.
      const int trees = rng.Range(4, 7);
      for (int i = 0; i < trees; ++i)
        t.props.push_back({PropKind::Tree, LotPoint(l, {rng.Float(-7.5f, 7.5f), 0.f, rng.Float(-2.f, 7.5f)}),
                           rng.Float(0.f, 360.f), rng.Range(0, PropKit::kTreeKinds), rng.Float(0.8f, 1.2f)});
      t.props.push_back({PropKind::Bench, LotPoint(l, {-3.f, 0.f, -6.f}), l.yaw, 0, 0.f});
      t.props.push_back({PropKind::Bench, LotPoint(l, {3.f, 0.f, -6.f}), l.yaw, 0, 0.f});
    } else if (l.use == LotUse::Shop && rng.Chance(0.5f)) {
      // 2 m past the lot's front edge, out on the pavement, where an anchor may already be.
      const glm::vec3 p = LotPoint(l, {6.f, 0.f, -12.f});
      if (!nearAnchor(p, 3.f)) t.props.push_back({PropKind::Bench, p, l.yaw, 0, 0.f});
    }
  }
  return t;
}

}  // namespace game
