#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Animator;
}

namespace game {

class SittingPositionsInVehicle;

// A waiting passenger's walk to the vehicle's door (1.2 m/s). Standing still
// until the boarding releases it; within 0.15 m of the door it takes the next
// seat, rides along hidden and hands the vehicle back to the player.
class MoveTowardsVehicle : public eng::Component {
 public:
  static constexpr float kSpeed = 1.2f;
  static constexpr float kArrival = 0.15f;

  eng::Ref<eng::Transform> target;  // the vehicle's door point
  float speed = kSpeed;
  bool arrived = true;
  eng::Ref<SittingPositionsInVehicle> sittingPositionsInVehicle;  // from the "Door" trigger met on the way
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Transform> sitPosition;

  bool Arrived() const { return arrived; }

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void SitDown();
};

}  // namespace game
