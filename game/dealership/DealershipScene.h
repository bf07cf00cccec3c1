#pragma once
#include <cstdint>
#include <string>

#include "game/core/SceneNames.h"

namespace eng {
class Scene;
}

namespace game {

// The dealership, "CarSaleGameplay": a generated town with the dealership
// (its computer, footpath, parking spot and the spot walk-in buyers stop
// at), roadside sellers standing by their cars, the bus stop, the on-foot
// character with its follow camera and joystick, the driving camera and
// controls, the minimap and route line, the stunt course and the modes
// panel's stunt cars, the food stand, the bed, town traffic and pedestrians,
// and every screen of the controller. The builder places the
// components and fills their scene fields; the components do the rest.
// Content numbers come from data/dealership.json (DealershipPlan); the
// places each have a builder of their own (DealershipBuilders).
class DealershipScene {
 public:
  static inline const std::string& kName = SceneNames::kDealership;
  // What data/dealership.json ships with (the scene's tests count against these):
  static constexpr std::uint32_t kTownSeed = 11;
  static constexpr int kSellers = 5;       // by the roads, each with the next car of data/cars_for_sale.json
  static constexpr int kBuyers = 5;        // waiting across the forecourt
  static constexpr int kTrafficCars = 6;   // round the town's two ring roads
  static constexpr int kPedestrians = 6;   // on the pavements round the blocks

  static void Build(eng::Scene& scene);
};

}  // namespace game
