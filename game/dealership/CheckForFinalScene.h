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

// The stunt course's finish: on the first vehicle's entry of the visit, slow
// motion from aside, and a payment in real time: 2000 once any bus has been
// knocked over in this run of the game, 1000 before that.
class CheckForFinalScene : public eng::Component {
 public:
  static constexpr int kReward = 1000;
  static constexpr int kBusReward = 2000;
  static inline int CollisionCount = 0;  // buses knocked over since the game started; never reset
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::SceneObject> _vehicleObject;
  eng::Ref<StuntCourseHost> host;  // what a finished run reports to; the scene's host when unset
  bool cameraChanged = false;

  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine SlowMotion();
  eng::Routine Reward();
};

}  // namespace game
