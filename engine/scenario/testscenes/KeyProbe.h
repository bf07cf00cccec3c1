#pragma once
#include "engine/core/Component.h"

namespace eng {

// Counts the frames in which Escape goes down, is held and goes up.
class KeyProbe : public Component {
 public:
  int downs = 0;
  int ups = 0;
  int heldFrames = 0;
  int downFrame = -1;  // Time::frameCount of the last key-down
  int upFrame = -1;

  void Update() override;
};

}  // namespace eng
