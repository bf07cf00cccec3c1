#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/rides/GameScenario.h"

namespace eng {
class Animator;
class BoxCollider;
class CapsuleCollider;
class SceneObject;
}  // namespace eng

namespace game {

class MoveOutFromVehicle;
class MoveTowardsDestination;
class MoveTowardsVehicle;
class UpdateGPS;

// A pickup or drop point of the town (its object tagged "CheckPoint", with a
// box trigger the vehicle drives into; switched off until chosen). A pickup
// point shows its passengers waiting and, when the vehicle arrives, walks
// them to the door and hands navigation to the paired drop point. A drop
// point lets its passengers out and walks them to the drop position.
class PassengersPosition : public eng::Component {
 public:
  static constexpr const char* kTag = "CheckPoint";

  GameScenario scenario = GameScenario::Pick;
  std::vector<eng::Ref<eng::SceneObject>> passengersAtCheckPoint;  // entry 0: the chosen passenger
  std::vector<eng::Ref<eng::Transform>> positions;                // where waiting passengers stand
  eng::Ref<eng::Transform> dropPosition;                          // on a drop point: where passengers walk to
  int passengersCount = 0;
  std::vector<eng::Ref<MoveTowardsDestination>> moveTowardsDestinations;
  std::vector<eng::Ref<MoveTowardsVehicle>> moveTowardsVehicle;
  std::vector<eng::Ref<MoveOutFromVehicle>> moveOutFromVehicle;
  std::vector<eng::Ref<eng::Animator>> animatorPassengers;
  std::vector<eng::Ref<eng::CapsuleCollider>> passengersCapsuleCollider;
  std::vector<eng::Ref<eng::SceneObject>> toDisableObjects;  // the point's markers
  eng::Ref<UpdateGPS> updateGPS;                              // on a pickup point
  eng::Ref<eng::BoxCollider> trigger;                         // the point's volume

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine Boarding(eng::Ref<eng::SceneObject> vehicle);
  eng::Routine Leaving(eng::Ref<eng::SceneObject> vehicle);
  void Collect();
};

}  // namespace game
