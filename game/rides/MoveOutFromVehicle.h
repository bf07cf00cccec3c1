#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MoveTowardsDestination;

// A passenger getting out: from the seat to the door point (1.5 m/s); within
// 1 m it leaves the vehicle and starts the walk to the drop position.
class MoveOutFromVehicle : public eng::Component {
 public:
  static constexpr float kSpeed = 1.5f;
  static constexpr float kArrival = 1.f;

  eng::Ref<eng::Transform> toMoveOutPoint;  // the vehicle's door point
  bool move = false;
  float speed = kSpeed;
  eng::Ref<MoveTowardsDestination> moveTowardsDestination;
  eng::Ref<eng::Transform> parentPassenger;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
