#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

// The start countdown on the timer panel: each time the panel is shown it
// counts "3", "2", "1" over the race's ready time, in game time (a pause
// holds it, as it holds the start).
class RaceCountdown : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  float seconds = 1.5f;  // the whole count
  int from = 3;

  void OnEnable() override;

 private:
  eng::Routine Count();
};

}  // namespace game
