#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/modes/StuntCourseHost.h"

namespace eng {
class DrivingCamera;
class SceneObject;
}  // namespace eng

namespace game {

// An obstacle of the stunt course: a vehicle hitting its solid collider,
// while no other obstacle's run is ending, is stopped 2 real seconds later
// and paid 1000; the target pays nothing meanwhile.
class Hurdles : public eng::Component {
 public:
  static constexpr int kReward = 1000;
  eng::Ref<eng::SceneObject> _vehicleObject;
  eng::Ref<StuntCourseHost> host;  // what a finished run reports to; the scene's host when unset
  eng::Ref<eng::DrivingCamera> drivingCamera;

  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Finish();
};

}  // namespace game
