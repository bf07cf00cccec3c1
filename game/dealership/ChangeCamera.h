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

// The stunt course's slow-motion camera trigger: on the first vehicle's
// entry of the visit the camera watches from aside in slow motion, then the
// run pays 2000 unless an obstacle or the target has already ended it.
class ChangeCamera : public eng::Component {
 public:
  static constexpr int kReward = 2000;
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::SceneObject> _vehicleObject;
  eng::Ref<StuntCourseHost> host;  // what a finished run reports to; the scene's host when unset
  bool cameraChanged = false;

  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine SlowMotion();
};

}  // namespace game
