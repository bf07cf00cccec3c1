#pragma once
#include "engine/core/Component.h"

namespace game {

// Makes a goal marker bob up and down and turn, so it reads as "go here".
class FloatingMarker : public eng::Component {
 public:
  float bobHeight = 0.35f;   // metres up and down from where it started
  float bobPerSecond = 0.6f;  // full bobs per second
  float spinSpeed = 90.f;     // degrees per second about Y

  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0.f;
  float yaw_ = 0.f;
};

}  // namespace game
