#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/kit/TownLayout.h"

namespace game {

// Where everything of the ride town goes, worked out from a generated town
// (plain data; RideTown turns it into scene objects). Passenger points stand
// on the kerb lane in the middle of a block's side, facing the way traffic
// runs there, with the passenger waiting on the pavement to the right.
// Every pickup point is paired with a drop point of its own some way off
// (about 240 m for a high fare, 140 m for a low one). Points are sorted into
// the town's north and south halves, each with a station pose; the five
// pickups nearest the intro spot also serve a player's first five rides.
struct RideTownPlan {
  static constexpr int kBlocksX = 5;          // blocks west to east (the dealership's town has 3 x 2)
  static constexpr int kBlocksZ = 4;          // north to south: two rows on each side of the main street
  static constexpr int kNorthHighFare = 10;   // one per career level 0..9
  static constexpr int kOtherLists = 5;       // every other list
  static constexpr int kStartPoses = 4;
  static constexpr float kClearOfTraffic = 5.f;  // m from a pickup, drop or bay to the nearest traffic lane
  static constexpr float kHighFareRide = 240.f;
  static constexpr float kLowFareRide = 140.f;

  struct Spot {
    glm::vec3 stop{0.f};   // where the vehicle is stopped (on the lane)
    float yaw = 0.f;       // the way traffic runs there
    glm::vec3 wait{0.f};   // on the pavement beside it
    TownLayout::Side side = TownLayout::Side::North;
  };
  struct Ride {
    Spot pickup;
    Spot drop;
  };

  TownLayout town;
  std::vector<Ride> northHighFare, northLowFare, southHighFare, southLowFare, startFive;
  std::vector<Spot> fuelStations;  // one on each side
  std::vector<Spot> startPoses;    // starts without the intro
  Spot introVehicle;               // the intro: the vehicle parked, the driver on the pavement behind it
  glm::vec3 introDriver{0.f};
  glm::vec3 northStation{0.f}, southStation{0.f};

  static RideTownPlan Make(std::uint32_t seed);
  // Every candidate spot of a town (four a block), in a fixed order.
  static std::vector<Spot> Spots(const TownLayout& town);
};

}  // namespace game
