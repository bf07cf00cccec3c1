#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// What the triggers of a stunt course (obstacles, the target, the
// slow-motion gate, the finish) report to: the controller of the scene the
// course stands in. A run that ends is reported once with its reward; the
// host shows its complete panel and pays the reward and its bonus. The
// dealership is a host; a race course or a ride reuses the triggers by
// being one too.
class StuntCourseHost : public eng::Component {
 public:
  // A run of the course ended with `levelReward` cash.
  virtual void ShowRideComplete(int levelReward) = 0;

  // Reports to `host`, or, when the builder left it unset, to the first host
  // of the loaded scenes (then kept in `host`). No host: nothing happens.
  static void Report(eng::Ref<StuntCourseHost>& host, int levelReward);
};

}  // namespace game
