#pragma once
#include "engine/core/Component.h"

namespace game {

// Turns its object slowly about the vertical axis: the showroom's display car.
class Turntable : public eng::Component {
 public:
  float degreesPerSecond = 12.f;  // game time

  void Update() override;
};

}  // namespace game
