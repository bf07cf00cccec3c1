#pragma once

namespace eng {
class Scene;
}

namespace game {

// The parking lot ("Parking"): a fenced yard of painted bays beside a town
// road, parked cars, planters and lamps; the candidate start poses, obstacle
// points and target bays of data/parking.json; one car for every vehicle of
// the garage's roster (the chosen one switched on at start), the driving,
// orbit and map cameras with the route line, and the mode's screens.
class ParkingScene {
 public:
  static void Build(eng::Scene& scene);
};

}  // namespace game
