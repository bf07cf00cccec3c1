#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Animator;
class CapsuleCollider;
}  // namespace eng

namespace game {

// A dropped passenger's walk from the door to the drop position (1.5 m/s).
// Arriving within 0.15 m ends the ride: the passenger is put away at the
// world origin under the passengers' parent and the fare is paid.
class MoveTowardsDestination : public eng::Component {
 public:
  static constexpr float kSpeed = 1.5f;
  static constexpr float kArrival = 0.15f;

  eng::Ref<eng::Transform> target;  // the drop point's drop position
  float speed = kSpeed;
  bool arrived = true;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::CapsuleCollider> capsuleCollider;
  eng::Ref<eng::Transform> parentPassenger;  // where passengers stay when not in a vehicle

  bool Arrived() const { return arrived; }
  // Clears `arrived` and lifts the walker 0.5 m (an animation event).
  void StartWalking();

  void OnEnable() override;
  void Update() override;

 private:
  bool firstEnable_ = true;
};

}  // namespace game
