#pragma once
#include <cstdint>
#include <vector>

#include "game/world/kit/CarStyle.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

class TownLayout;

// The life of a town: traffic round its ring roads and people on its
// pavements. Place it after the navigation mesh is gathered (moving cars are
// no ground to walk on).
class TownLife {
 public:
  // How a town's traffic looks: its car kinds in turn, and the step through
  // the kit's paints (taxis and buses keep their own paint).
  struct TrafficLook {
    std::vector<CarStyle> styles{CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Suv,
                                      CarStyle::Taxi,  CarStyle::Pickup,    CarStyle::Sedan};
    int paintStep = 5;
    int paintOffset = 3;
  };

  // `cars` traffic cars on the two ring roads, evenly spaced, the second
  // ring's cars half a gap on so no two start side by side at a corner.
  static void Traffic(eng::SceneObject* root, const TownLayout& town, int cars, const TrafficLook& look);
  static void Traffic(eng::SceneObject* root, const TownLayout& town, int cars);
  // `people` pedestrians round the blocks (looks from `lookSeed` on), every
  // other one walking along and back (random picks would cut across blocks).
  static void People(eng::SceneObject* root, const TownLayout& town, int people, std::uint32_t lookSeed = 500u);
};

}  // namespace game
