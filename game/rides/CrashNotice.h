#pragma once
#include "engine/core/Component.h"

namespace game {

// The notice of a knocked-down walker: each time it is switched on it pops
// in again (so a second hit replays it) and it hides itself kSeconds later.
class CrashNotice : public eng::Component {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr float kPopSeconds = 0.25f;

  void OnEnable() override;
};

}  // namespace game
