#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace game {

// The dealership's content numbers, from data/dealership.json (built in):
// the town's seed, how many sellers, buyers, traffic cars and pedestrians,
// where the buyers wait, the neighbour places the bus goes to, and where the
// stunt course's pieces stand. The "plan" entries apply onto these fields
// through JsonFields (a bad entry keeps the default and logs one line); the
// other sections apply onto the components they name (the food stand's
// prices onto its Cafeteria). Positions of the course are metres along it
// from its centre, eastwards; buyer waits are in the dealership plot's frame.
class DealershipPlan : public eng::Component {
 public:
  static inline const std::string kSource = "data/dealership.json";

  int townSeed = 11;
  int sellers = 5;
  int buyers = 5;
  int trafficCars = 6;
  int pedestrians = 6;
  std::vector<glm::vec3> buyerWaits{{-16.f, 0.f, -13.f}, {-10.f, 0.f, -13.f}, {-4.f, 0.f, -13.f}, {2.f, 0.f, -13.f},
                                    {14.f, 0.f, -11.f}};
  std::vector<std::string> neighbours{"AuctionHall", "Garage", "FuelStation", "TownCentre"};
  float courseBeyondTown = 45.f;  // metres south of the town's edge
  glm::vec3 courseStart{-70.f, 0.6f, 0.f};
  glm::vec3 slowMotionGate{-12.f, 0.f, 0.f};
  glm::vec3 stuntTarget{40.f, 0.f, 0.f};
  glm::vec3 stuntFinish{60.f, 0.f, 0.f};
  int spikeStrips = 5;
  float spikeSpacing = 4.f;
  glm::vec3 stuntCarsAt{95.f, 0.6f, -8.f};  // where the modes panel's stunt cars wait, off the course

  // The plan of the built-in file (read once).
  static const DealershipPlan& Get();
  // A section of the built-in file; an empty object when it has none.
  static const nlohmann::json& Section(const std::string& name);
  // Applies section `name` onto `component`'s reflected fields.
  static void ApplySection(eng::Component& component, const std::string& name);
};

}  // namespace game
