// The ride town's plan: enough points on each side, each pickup with a drop
// of its own at a fair distance, every spot on the lane with its passenger
// on the pavement.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/rides/RideTownPlan.h"

namespace {

using game::RideTownPlan;
using Side = game::TownLayout::Side;

TEST(RideTownPlan, ListsAreFullAndEverySpotIsUsedOnce) {
  const RideTownPlan plan = RideTownPlan::Make(23);
  EXPECT_EQ(plan.northHighFare.size(), 10u);
  EXPECT_EQ(plan.northLowFare.size(), 5u);
  EXPECT_EQ(plan.southHighFare.size(), 5u);
  EXPECT_EQ(plan.southLowFare.size(), 5u);
  EXPECT_EQ(plan.startFive.size(), 5u);
  EXPECT_EQ(plan.fuelStations.size(), 2u);
  EXPECT_EQ(plan.startPoses.size(), 4u);

  // Holds stop positions in tenths, cut to whole numbers, so 12.34 and 12.38 both become 123 and
  // count as the same place.
  std::set<std::pair<int, int>> used;
  // Besides checking the two surfaces, this records the stop in `used`, which the starter check
  // further down relies on.
  auto once = [&](const RideTownPlan::Spot& s, const char* what) {
    EXPECT_TRUE(used.insert({static_cast<int>(s.stop.x * 10), static_cast<int>(s.stop.z * 10)}).second)
        << what << " at " << s.stop.x << "," << s.stop.z << " is used twice";
    EXPECT_EQ(plan.town.SurfaceAt(s.stop), game::RoadKit::Surface::Asphalt) << what;
    EXPECT_EQ(plan.town.SurfaceAt(s.wait), game::RoadKit::Surface::Pavement) << what;
  };
  struct List { const std::vector<RideTownPlan::Ride>* rides; Side side; bool sided; float length; };
  const List lists[] = {{&plan.northHighFare, Side::North, true, RideTownPlan::kHighFareRide},
                        {&plan.northLowFare, Side::North, true, RideTownPlan::kLowFareRide},
                        {&plan.southHighFare, Side::South, true, RideTownPlan::kHighFareRide},
                        {&plan.southLowFare, Side::South, true, RideTownPlan::kLowFareRide}};
  for (const List& l : lists)
    for (const RideTownPlan::Ride& r : *l.rides) {
      once(r.pickup, "a pickup");
      once(r.drop, "a drop");
      if (l.sided) {
        EXPECT_EQ(r.pickup.side, l.side);
      }
      // This is the straight line between the stops, not the road. It has to be more than half the
      // list's target: for a target of 200, more than 100.
      const float ride = glm::distance(r.pickup.stop, r.drop.stop);
      EXPECT_GT(ride, l.length * 0.5f) << "a ride too short to pay a fare";
    }
  // The first five rides are the pickups nearest the intro spot, nearest first.
  float last = 0.f;
  for (const auto& r : plan.startFive) {
    const float d = glm::distance(r.pickup.stop, plan.introVehicle.stop);
    // Equal distances are allowed, so two pickups equally far from the intro spot may come in
    // either order.
    EXPECT_GE(d, last);
    last = d;
    // Here the insert has to fail: a starter ride reuses a pickup the four lists have already
    // recorded. This loop must therefore stay after theirs, and starters must not go through
    // `once`.
    EXPECT_FALSE(used.insert({static_cast<int>(r.pickup.stop.x * 10), static_cast<int>(r.pickup.stop.z * 10)}).second)
        << "a starter pickup that is in no list";
  }
  // Bays, start poses and the intro spot share the set with the rides, so none of them may sit on
  // a pickup, a drop or each other.
  for (const auto& s : plan.fuelStations) once(s, "a fuel bay");
  for (const auto& s : plan.startPoses) once(s, "a start pose");
  once(plan.introVehicle, "the intro spot");
  EXPECT_NE(plan.fuelStations[0].side, plan.fuelStations[1].side);
  EXPECT_LT(plan.northStation.z, plan.southStation.z);  // north is -Z
}

}  // namespace
