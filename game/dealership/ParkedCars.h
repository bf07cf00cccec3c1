#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/dealership/CarsInHand.h"

namespace eng {
class SceneObject;
}

namespace game {

class ConversationManager;

// Brings the stored cars in hand back after a reload: each stored car that
// has an active seller in this town is parked in the next dealership bay
// (more cars than bays: the next row stands behind the first), frozen, and
// its seller leaves. A car this town does not have is dropped.
class ParkedCars {
 public:
  static constexpr float kRowDepth = 6.5f;  // metres between rows of parked cars

  struct Restored {
    eng::SceneObject* car = nullptr;
    CarsInHand::Car record;
    ConversationManager* seller = nullptr;
  };

  // `inHand`: cars already standing in the bays (the next bay is theirs + 1).
  static std::vector<Restored> Restore(const std::vector<CarsInHand::Car>& stored,
                                       const std::vector<eng::Ref<eng::Transform>>& bays, std::size_t inHand);
};

}  // namespace game
