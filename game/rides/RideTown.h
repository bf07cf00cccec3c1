#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rides/GameScenario.h"
#include "game/rides/RideTownPlan.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class PassengerManager;
class PassengersPosition;

// The ride town, built once for every ride scene from its plan: the town
// from the kit with its traffic and pedestrians, the passenger points with
// their markers (pickups paired with drops, in the side lists the passenger
// bookkeeping chooses from), the two passenger pools, the two station poses,
// the fuel bays, the start poses and the intro's start area with its seat
// trigger. At night the street lamps throw pools of light and the sky goes dark.
class RideTown {
 public:
  static constexpr int kPassengersPerPool = 3;
  static constexpr int kTrafficCars = 10;
  static constexpr int kPedestrians = 10;

  struct Built {
    eng::SceneObject* environment = nullptr;
    std::vector<eng::Ref<eng::Transform>> startPoses;
    eng::SceneObject* startArea = nullptr;   // the intro's: seat trigger ("Sit") and its ring
    eng::SceneObject* sitMarker = nullptr;
  };

  // Places, points and passengers; `passengers` gets its lists and pools.
  static Built Build(eng::Scene& scene, const RideTownPlan& plan, PassengerManager& passengers, bool night);
  // Traffic and pedestrians: placed after the navigation mesh is gathered.
  static void TownLife(eng::Scene& scene, const RideTownPlan& plan);
  // One passenger point at `spot`, switched off: its volume, the waiting
  // spot, the ring and, on a drop point, the drop position.
  static PassengersPosition* Point(eng::SceneObject* parent, const std::string& name, const RideTownPlan::Spot& spot,
                                   GameScenario scenario, const glm::vec4& colour);
};

}  // namespace game
