// The town generator: repeatable, roads that join up, lanes and pavements
// where the tiles say they are, named places on the right ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownLayout.h"

namespace {

using game::RoadKit;
using game::RoadPiece;
using game::TownLayout;
using Surface = RoadKit::Surface;

// Generates towns from seeds and checks each finished layout against its own ground: paths, stop
// volumes, lamps and anchors are looked up through SurfaceAt and the tile grid instead of being
// compared with stored coordinates. The parameterised tests get their town from Make, so their
// rules must hold for square, small and oblong towns alike. The plain town tests use fixed seeds
// to check repeatability, anchor counts and the main street. Name and OffSurface turn a wrong
// surface into readable failure text. The last test checks the fitting of road pieces without a
// town.
const char* Name(Surface s) {
  switch (s) {
    case Surface::Grass: return "grass";
    case Surface::Lot: return "lot";
    case Surface::Asphalt: return "asphalt";
    case Surface::Pavement: return "pavement";
    case Surface::Island: return "island";
  }
  // Reached only by a value outside the cases above. With no default label, the compiler can warn
  // when a new surface is left without a name.
  return "?";
}

// Every half metre along a path, the closing leg included for loops: the
// first point found on other ground than `want`, or an empty string.
std::string OffSurface(const TownLayout& town, const TownLayout::Path& p, Surface want) {
  const std::size_t n = p.points.size();
  // An open path of n points has n - 1 legs; a loop has one more, from the last point back to the
  // first, which the modulo on the next line supplies. An open path needs at least one point, as n
  // is unsigned.
  for (std::size_t i = 0; i < (p.loop ? n : n - 1); ++i) {
    const glm::vec3 a = p.points[i], b = p.points[(i + 1) % n];
    // The floor of one step keeps a leg under half a metre from dividing by zero below, and still
    // samples both its ends. Truncation can stretch the spacing a little: a 2.3 m leg gets 4 steps
    // of 0.575 m.
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.5f));
    for (int k = 0; k <= steps; ++k) {
      const glm::vec3 q = glm::mix(a, b, static_cast<float>(k) / static_cast<float>(steps));
      const Surface s = town.SurfaceAt(q);
      if (s != want)
        return p.name + " leg " + std::to_string(i) + " at (" + std::to_string(q.x) + ", " + std::to_string(q.z) +
               ") is " + Name(s);
    }
  }
  return "";
}

struct TownCase {
  std::uint32_t seed;
  int blocksX, blocksZ;
};

class TownShapes : public ::testing::TestWithParam<TownCase> {
 protected:
  TownLayout Make() const {
    TownLayout::Settings s;
    s.blocksX = GetParam().blocksX;
    s.blocksZ = GetParam().blocksZ;
    s.origin = {13.f, 0.f, -7.f};  // away from the world origin: nothing may assume it
    return TownLayout::Generate(GetParam().seed, s);
  }
};

TEST_P(TownShapes, EveryRoadTileJoinsItsNeighbours) {
  const TownLayout town = Make();
  // The four tables share one index: (dx, dz) leads to the neighbour, edge is this tile's bit
  // towards it, and back is the neighbour's bit towards this tile. For e = 1 the neighbour is at x
  // + 1, so East here pairs with West there. North is z - 1.
  const int dx[] = {0, 1, 0, -1}, dz[] = {-1, 0, 1, 0};
  const int edge[] = {RoadKit::kNorth, RoadKit::kEast, RoadKit::kSouth, RoadKit::kWest};
  const int back[] = {RoadKit::kSouth, RoadKit::kWest, RoadKit::kNorth, RoadKit::kEast};
  int roads = 0;
  for (int z = 0; z < town.depth(); ++z)
    for (int x = 0; x < town.width(); ++x) {
      const TownLayout::Tile& t = town.TileAt(x, z);
      if (t.piece == RoadPiece::None) continue;
      ++roads;
      const int mask = RoadKit::Connections(t.piece, t.rotation);
      for (int e = 0; e < 4; ++e) {
        const TownLayout::Tile& n = town.TileAt(x + dx[e], z + dz[e]);
        const bool neighbourJoins = n.piece != RoadPiece::None && (RoadKit::Connections(n.piece, n.rotation) & back[e]);
        // Equality catches both mistakes: a road that runs out against a tile that does not join,
        // and a neighbour that opens onto a closed edge of this one.
        EXPECT_EQ((mask & edge[e]) != 0, neighbourJoins) << "tile " << x << "," << z << " edge " << e;
      }
    }
  // Without this, a town with no roads would pass, as the loop would have nothing to compare.
  EXPECT_GT(roads, 0);
}

TEST_P(TownShapes, TrafficDrivesClosedLoopsOnAsphalt) {
  const TownLayout town = Make();
  ASSERT_EQ(town.trafficPaths.size(), town.blocks.size() + 2);  // round each block, the ring both ways
  for (const TownLayout::Path& p : town.trafficPaths) {
    EXPECT_TRUE(p.loop) << p.name;
    ASSERT_GE(p.points.size(), 8u) << p.name;
    EXPECT_EQ(OffSurface(town, p, Surface::Asphalt), "");
  }
}

TEST_P(TownShapes, PeopleWalkOnPavements) {
  const TownLayout town = Make();
  ASSERT_EQ(town.pedestrianPaths.size(), town.blocks.size());
  // Unlike for traffic, being a loop is not required here; OffSurface samples the closing leg only
  // for paths marked as loops.
  for (const TownLayout::Path& p : town.pedestrianPaths) EXPECT_EQ(OffSurface(town, p, Surface::Pavement), "");
}

TEST_P(TownShapes, StopVolumesWaitOnTheArrivingLaneOutsideTheJunction) {
  const TownLayout town = Make();
  ASSERT_FALSE(town.stopVolumes.empty());
  for (const TownLayout::StopVolume& v : town.stopVolumes) {
    EXPECT_EQ(town.SurfaceAt(v.center), Surface::Asphalt);
    int x = 0, z = 0;
    ASSERT_TRUE(town.CellOf(v.center, x, z));
    // The sum of the two offsets is 1 only for a tile that shares an edge with the junction: the
    // junction itself gives 0 and a diagonal tile 2. The y of the junction is its z row in the
    // grid.
    EXPECT_EQ(std::abs(x - v.junction.x) + std::abs(z - v.junction.y), 1) << "not in the tile next to its junction";
    // Driving on from the volume leads into the junction.
    const glm::vec2 f = TownLayout::Forward(v.yaw);
    const glm::vec3 j = town.TileCenter(v.junction.x, v.junction.y);
    const glm::vec3 ahead = v.center + glm::vec3(f.x, 0.f, f.y) * 3.f;
    EXPECT_LT(glm::distance(glm::vec2(ahead.x, ahead.z), glm::vec2(j.x, j.z)),
              glm::distance(glm::vec2(v.center.x, v.center.z), glm::vec2(j.x, j.z)));
    // Keeping to the right: the junction's centre line is on the driver's left.
    const glm::vec2 toCentre = glm::vec2(j.x - v.center.x, j.z - v.center.z);
    // The sign of this 2D cross product tells left from right, with z growing to the south.
    // Driving north, f is (0, -1); a junction centre 2 to the west and 5 ahead gives toCentre (-2,
    // -5), and 0 * -5 - (-1 * -2) = -2, so negative means left.
    EXPECT_LT(f.x * toCentre.y - f.y * toCentre.x, 0.f);
  }
}

TEST_P(TownShapes, EverySizeHasItsSellersAndPlaces) {
  const TownLayout town = Make();
  EXPECT_EQ(town.AnchorsWithPrefix("SellerSpot").size(), 6u);
  for (const char* place : {"Dealership", "AuctionHall", "Garage", "FuelStation", "BusStop", "TownCentre"})
    EXPECT_NE(town.FindAnchor(place), nullptr) << place;
}

TEST_P(TownShapes, LampsStandOnPavements) {
  const TownLayout town = Make();
  int lamps = 0;
  for (const TownLayout::Prop& p : town.props)
    if (p.kind == TownLayout::PropKind::StreetLamp) {
      ++lamps;
      EXPECT_EQ(town.SurfaceAt(p.position), Surface::Pavement);
    }
  EXPECT_GT(lamps, 0);
}

// Each case is a seed, then blocks in x and in z. The 3 by 5 and 6 by 3 towns are there beside the
// square ones because a mix-up of the two axes can stay hidden when both counts are equal.
INSTANTIATE_TEST_SUITE_P(Towns, TownShapes,
                         ::testing::Values(TownCase{7, 4, 4}, TownCase{1, 2, 2}, TownCase{99, 3, 5}, TownCase{123456, 6, 3}));

TEST(TownLayout, SameSeedSameTownOtherSeedOtherTown) {
  const TownLayout a = TownLayout::Generate(42), b = TownLayout::Generate(42), c = TownLayout::Generate(43);
  // The size checks are ASSERTs because the loops index both towns by the count of the first;
  // going on after a mismatch could read past the end of the second.
  ASSERT_EQ(a.lots.size(), b.lots.size());
  for (std::size_t i = 0; i < a.lots.size(); ++i) {
    EXPECT_EQ(a.lots[i].use, b.lots[i].use);
    EXPECT_EQ(a.lots[i].yaw, b.lots[i].yaw);
    EXPECT_EQ(a.lots[i].style, b.lots[i].style);
    EXPECT_EQ(a.lots[i].wall, b.lots[i].wall);
  }
  ASSERT_EQ(a.anchors.size(), b.anchors.size());
  for (std::size_t i = 0; i < a.anchors.size(); ++i) {
    EXPECT_EQ(a.anchors[i].name, b.anchors[i].name);
    EXPECT_EQ(a.anchors[i].position, b.anchors[i].position);
  }
  ASSERT_EQ(a.props.size(), b.props.size());
  for (std::size_t i = 0; i < a.props.size(); ++i) EXPECT_EQ(a.props[i].position, b.props[i].position);

  // A different number of props settles it at once; otherwise the first lot that differs in use,
  // style or wall ends the loop.
  bool differs = a.props.size() != c.props.size();
  for (std::size_t i = 0; !differs && i < a.lots.size(); ++i)
    differs = a.lots[i].use != c.lots[i].use || a.lots[i].style != c.lots[i].style || a.lots[i].wall != c.lots[i].wall;
  EXPECT_TRUE(differs) << "seeds 42 and 43 made the same town";
}

TEST(TownLayout, SeedFromEngineRandomRepeats) {
  eng::Random::InitState(5);
  const TownLayout a = TownLayout::GenerateRandom();
  // The generator is put back to the same state before the second town; otherwise that town would
  // be made from later numbers of the same sequence.
  eng::Random::InitState(5);
  const TownLayout b = TownLayout::GenerateRandom();
  EXPECT_EQ(a.seed(), b.seed());
  ASSERT_EQ(a.props.size(), b.props.size());
}

// Where each named place must be.
struct AnchorRule {
  const char* prefix;
  Surface surface;
  int count;  // anchors with that prefix
};

TEST(TownLayout, AnchorsStandOnTheirGround) {
  // Counts go by prefix, so a row includes longer names that begin the same way: the 2 for BusStop
  // covers the stop itself and BusStopBay, which also has its own row.
  const AnchorRule rules[] = {
      {"SellerSpot", Surface::Pavement, 6},  {"SellerStand", Surface::Pavement, 6}, {"BusStop", Surface::Pavement, 2},
      {"PlayerStart", Surface::Pavement, 1}, {"FoodStand", Surface::Pavement, 1},   {"BuyerSpawn", Surface::Pavement, 2},
      {"BusStopBay", Surface::Asphalt, 1},   {"DealershipEntrance", Surface::Asphalt, 1},
      {"ParkingSpot", Surface::Lot, 6},      {"DealershipComputer", Surface::Lot, 1}, {"AuctionParking", Surface::Lot, 4},
      {"Garage", Surface::Lot, 2},           {"FuelPump", Surface::Lot, 2},         {"Home", Surface::Lot, 1},
      {"TownCentre", Surface::Island, 1},
  };
  const TownLayout town = TownLayout::Generate(7);
  for (const AnchorRule& r : rules) {
    const auto found = town.AnchorsWithPrefix(r.prefix);
    EXPECT_EQ(static_cast<int>(found.size()), r.count) << r.prefix;
    for (const TownLayout::Anchor* a : found) {
      // The bay is passed over in the BusStop row, which wants pavement, and checked in its own
      // row, which wants asphalt.
      if (a->name == "BusStopBay" && r.surface != Surface::Asphalt) continue;  // "BusStop" matches it too
      // Comparing names makes a failure print "lot" instead of a number. One side has to be a
      // std::string, since two char pointers would be compared by address and not by their text.
      EXPECT_EQ(Name(town.SurfaceAt(a->position)), std::string(Name(r.surface))) << a->name;
    }
  }
}

TEST(TownLayout, DealershipAndAuctionFaceEachOtherAcrossTheMainStreet) {
  const TownLayout town = TownLayout::Generate(7);
  const TownLayout::Anchor* dealer = town.FindAnchor("Dealership");
  const TownLayout::Anchor* auction = town.FindAnchor("AuctionHall");
  ASSERT_TRUE(dealer && auction);
  EXPECT_EQ(dealer->side, TownLayout::Side::North);
  EXPECT_EQ(auction->side, TownLayout::Side::South);
  // North is towards smaller z, so the dealership must lie below this value and the hall above it.
  // Forward gives (x, z), so its y is the z part; for a unit direction, 0.9 allows about 26
  // degrees off straight.
  const float mainZ = town.TileCenter(0, town.mainStreetRow()).z;
  EXPECT_GT(TownLayout::Forward(dealer->yaw).y, 0.9f);   // faces south, to the street
  EXPECT_LT(TownLayout::Forward(auction->yaw).y, -0.9f);  // faces north
  EXPECT_LT(dealer->position.z, mainZ);
  EXPECT_GT(auction->position.z, mainZ);
  // Parking spots: inside the dealership's block, half a bay apart in a row.
  for (const TownLayout::Anchor* spot : town.AnchorsWithPrefix("ParkingSpot")) {
    EXPECT_LT(glm::distance(spot->position, dealer->position), 20.f) << spot->name;
    EXPECT_EQ(spot->side, TownLayout::Side::North);
  }
  int north = 0;
  // A true comparison adds 1, so this counts the sellers on the north side: half of the six.
  for (const TownLayout::Anchor* s : town.AnchorsWithPrefix("SellerSpot")) north += s->side == TownLayout::Side::North;
  EXPECT_EQ(north, 3);
}

TEST(RoadKit, EveryJoinOfTwoOrMoreRoadsHasAPiece) {
  // Four edges with one bit each make masks 0 to 15. Fit has to refuse the five with fewer than
  // two roads (0, 1, 2, 4, 8) and accept the other eleven, and the piece it picks, turned by its
  // rotation, must open on exactly the edges asked for.
  for (int mask = 0; mask < 16; ++mask) {
    RoadPiece piece = RoadPiece::None;
    int rotation = -1;
    const int bits = __builtin_popcount(static_cast<unsigned>(mask));
    ASSERT_EQ(RoadKit::Fit(mask, piece, rotation), bits >= 2) << "mask " << mask;
    if (bits >= 2) {
      EXPECT_EQ(RoadKit::Connections(piece, rotation), mask) << "mask " << mask;
    }
  }
}

}  // namespace
