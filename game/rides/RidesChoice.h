#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// The pickup points of one side of the town, by fare class (five or more
// each; the north side's high-fare list ten or more, one per career level).
struct RidesChoice {
  std::vector<eng::Ref<eng::SceneObject>> highFarePickupPoints;
  std::vector<eng::Ref<eng::SceneObject>> lowFarePickupPoints;
};

}  // namespace game
