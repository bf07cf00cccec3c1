#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/world/CarsInHand.h"

namespace eng {
class SceneObject;
}

namespace game {

class ConversationManager;

// The cars in hand and their stored record (CarsInHand under its key), kept
// in step: a car bought goes into both, a car sold leaves both. After a
// reload the stored cars come back: each stored car that has an active
// seller in this town is parked in the next dealership bay (more cars than
// bays: the next row stands behind the first), frozen, and its seller
// leaves. A car this town does not have is dropped from the record.
class ParkedCars {
 public:
  static constexpr float kRowDepth = 6.5f;  // metres between rows of parked cars

  struct Restored {
    eng::SceneObject* car = nullptr;
    CarsInHand::Car record;
    ConversationManager* seller = nullptr;
  };

  // The controller's own lists, oldest first (tests and the bot read them).
  struct Hand {
    std::deque<eng::Ref<eng::SceneObject>>& cars;
    std::deque<CarsInHand::Car>& record;
  };

  // A car bought for `price`: in hand and stored.
  static void Add(Hand hand, eng::SceneObject* car, int price);
  // The oldest car leaves the hand and the store; its object is destroyed.
  static void RemoveOldest(Hand hand);
  // Writes the record to the store (the key goes with the last car).
  static void Store(const std::deque<CarsInHand::Car>& record);
  // The stored cars back in hand, parked in the bays after those already in
  // hand; the record is stored again without the dropped ones.
  static std::vector<Restored> Restore(Hand hand, const std::vector<eng::Ref<eng::Transform>>& bays);
};

}  // namespace game
