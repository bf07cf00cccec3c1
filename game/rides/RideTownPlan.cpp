#include "game/rides/RideTownPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/kit/RoadKit.h"

namespace game {

namespace {
constexpr float kTile = RoadKit::kTile;
constexpr float kLane = RoadKit::kLaneOffset;
constexpr float kRoadCentre = kTile + kTile * 0.5f;                  // from a block's centre to the road's centre line
constexpr float kWaitIn = (RoadKit::kPavementInner + kTile * 0.5f) * 0.5f + 0.3f;  // mid-pavement, from the centre line

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// How near `p` comes to a lane of the ring road, where the traffic drives.
float NearestTraffic(const TownLayout& town, const glm::vec3& p) {
  float best = std::numeric_limits<float>::max();
  const glm::vec2 q(p.x, p.z);
  for (const TownLayout::Path& path : town.trafficPaths) {
    if (path.name.rfind("Ring", 0) != 0) continue;  // the ride town's traffic keeps to the ring road
    const std::size_t n = path.points.size();
    for (std::size_t i = 0; n >= 2 && i < (path.loop ? n : n - 1); ++i) {
      const glm::vec2 a(path.points[i].x, path.points[i].z), b(path.points[(i + 1) % n].x, path.points[(i + 1) % n].z);
      const glm::vec2 ab = b - a;
      const float len2 = glm::dot(ab, ab);
      const float t = len2 > 1e-6f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
      best = std::min(best, glm::length(q - (a + ab * t)));
    }
  }
  return best;
}

}  // namespace

std::vector<RideTownPlan::Spot> RideTownPlan::Spots(const TownLayout& town) {
  std::vector<Spot> spots;
  // Clockwise round each block: along its north side eastwards, east side
  // southwards, south side westwards, west side northwards; the block on the right.
  const glm::vec2 heading[4] = {{1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}, {0.f, -1.f}};
  const glm::vec2 outward[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
  const float top = RoadKit::kPavementTop;
  for (const TownLayout::Block& b : town.blocks)
    for (int s = 0; s < 4; ++s)
      for (float along : {-kTile * 0.5f, kTile * 0.5f}) {  // two kerbs a side, a tile apart
      const glm::vec2 c = glm::vec2(b.center.x, b.center.z) + heading[s] * along;
      const glm::vec2 road = c + outward[s] * kRoadCentre;
      const glm::vec2 stop = road - outward[s] * kLane;
      const glm::vec2 wait = road - outward[s] * kWaitIn;
      Spot spot;
      spot.stop = {stop.x, b.center.y, stop.y};
      spot.wait = {wait.x, b.center.y + top, wait.y};
      spot.yaw = TownLayout::YawFacing(heading[s]);
      spot.side = town.SideOf(spot.stop);
      if (town.SurfaceAt(spot.stop) != RoadKit::Surface::Asphalt) continue;
      if (town.SurfaceAt(spot.wait) != RoadKit::Surface::Pavement) continue;
      // Off the traffic's lanes: a car stopped at a kerb in a lane blocks the traffic, and the traffic it.
      if (NearestTraffic(town, spot.stop) < kClearOfTraffic) continue;
      // Clear of the places the town already uses on its kerbs.
      bool clear = true;
      for (const TownLayout::Anchor& a : town.anchors)
        if ((a.name.rfind("BusStop", 0) == 0 || a.name.rfind("SellerSpot", 0) == 0 || a.name == "DealershipEntrance") &&
            Flat(a.position, spot.stop) < 14.f)
          clear = false;
      if (clear) spots.push_back(spot);
    }
  return spots;
}

RideTownPlan RideTownPlan::Make(std::uint32_t seed) {
  RideTownPlan plan;
  TownLayout::Settings settings;
  settings.blocksX = kBlocksX;
  settings.blocksZ = kBlocksZ;
  settings.sellerSpots = 0;  // no roadside sellers in the ride town: every kerb is free for passengers
  plan.town = TownLayout::Generate(seed, settings);
  std::vector<Spot> free = Spots(plan.town);

  // The stations: the middle of each half of the town.
  const glm::vec2 lo = plan.town.Min(), hi = plan.town.Max();
  const float midZ = plan.town.TileCenter(0, plan.town.mainStreetRow()).z;
  plan.northStation = {(lo.x + hi.x) * 0.5f, 0.f, (lo.y + midZ) * 0.5f};
  plan.southStation = {(lo.x + hi.x) * 0.5f, 0.f, (hi.y + midZ) * 0.5f};

  auto take = [&free](std::size_t i) {
    Spot s = free[i];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
    return s;
  };
  auto nearest = [&free](glm::vec3 to, float distance) {
    std::size_t best = 0;
    float bestError = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < free.size(); ++i) {
      const float error = std::fabs(Flat(free[i].stop, to) - distance);
      if (error < bestError) bestError = error, best = i;
    }
    return best;
  };

  // The intro spot: the kerb nearest the north-west quarter; the driver
  // waits on the pavement a few metres behind the parked vehicle.
  const glm::vec3 corner(lo.x + (hi.x - lo.x) * 0.3f, 0.f, lo.y + (hi.y - lo.y) * 0.3f);
  plan.introVehicle = take(nearest(corner, 0.f));
  {
    const glm::vec2 f = TownLayout::Forward(plan.introVehicle.yaw);
    plan.introDriver = plan.introVehicle.wait - glm::vec3(f.x, 0.f, f.y) * 7.f;
  }

  // Each side's lists: each next pickup the free spot of that side farthest
  // from every pickup chosen so far, so a list spreads over its side.
  std::vector<glm::vec3> chosen{plan.introVehicle.stop};
  auto fill = [&](std::vector<Ride>& list, TownLayout::Side side, int count, float length) {
    while (static_cast<int>(list.size()) < count) {
      std::size_t pick = free.size();
      float farthest = -1.f;
      for (std::size_t i = 0; i < free.size(); ++i) {
        if (free[i].side != side) continue;
        float gap = std::numeric_limits<float>::max();
        for (const glm::vec3& c : chosen) gap = std::min(gap, Flat(c, free[i].stop));
        if (gap > farthest) farthest = gap, pick = i;
      }
      if (pick == free.size()) return;
      Ride r;
      r.pickup = take(pick);
      if (free.empty()) return;  // a pickup with no drop left is no ride
      r.drop = take(nearest(r.pickup.stop, length));
      chosen.push_back(r.pickup.stop);
      list.push_back(r);
    }
  };
  fill(plan.northHighFare, TownLayout::Side::North, kNorthHighFare, kHighFareRide);
  fill(plan.southHighFare, TownLayout::Side::South, kOtherLists, kHighFareRide);
  fill(plan.northLowFare, TownLayout::Side::North, kOtherLists, kLowFareRide);
  fill(plan.southLowFare, TownLayout::Side::South, kOtherLists, kLowFareRide);

  // The first five rides: the pickups nearest the intro spot, nearest first.
  std::vector<const Ride*> all;
  for (const auto* list : {&plan.northHighFare, &plan.northLowFare, &plan.southHighFare, &plan.southLowFare})
    for (const Ride& r : *list) all.push_back(&r);
  std::stable_sort(all.begin(), all.end(), [&plan](const Ride* a, const Ride* b) {
    return Flat(a->pickup.stop, plan.introVehicle.stop) < Flat(b->pickup.stop, plan.introVehicle.stop);
  });
  for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kOtherLists); ++i) plan.startFive.push_back(*all[i]);

  // A fuel bay on each side, near the middle of its half.
  for (glm::vec3 station : {plan.northStation, plan.southStation})
    if (!free.empty()) plan.fuelStations.push_back(take(nearest(station, 0.f)));
  // Starts without the intro: spread round the town.
  const glm::vec3 centre((lo.x + hi.x) * 0.5f, 0.f, (lo.y + hi.y) * 0.5f);
  const glm::vec3 corners[kStartPoses] = {{lo.x, 0.f, lo.y}, {hi.x, 0.f, lo.y}, {hi.x, 0.f, hi.y}, {lo.x, 0.f, hi.y}};
  for (const glm::vec3& c : corners)  // half way out from the centre to each corner
    if (!free.empty()) plan.startPoses.push_back(take(nearest((centre + c) * 0.5f, 0.f)));
  return plan;
}

}  // namespace game
