#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/modes/StuntCourseHost.h"

namespace eng {
class SceneObject;
}

namespace game {

// The stunt course's target: a vehicle reaching it, while no obstacle's run
// is ending, is stopped 2 real seconds later and paid 2000. Also holds the
// flags every trigger of the course reads.
class SpriteDetector : public eng::Component {
 public:
  static constexpr int kReward = 2000;
  static inline bool HurdleDetect = false;  // an obstacle's run is ending
  static inline bool SpriteDetect = false;  // the target was reached this visit
  static inline bool HurdleHit = false;     // an obstacle ended a run this visit (it pays for that run)
  eng::Ref<eng::SceneObject> _vehicleObject;
  eng::Ref<StuntCourseHost> host;  // what a finished run reports to; the scene's host when unset

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine Finish();
};

}  // namespace game
