#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// Waits of each kind, for the scenarios of routines against the time scale.
class RoutineProbe : public Component {
 public:
  float waitSeconds = 1.f;
  bool gameDone = false;    // a game-time wait of waitSeconds ended
  bool realDone = false;    // a real-time wait of waitSeconds ended
  bool invokeDone = false;  // an Invoke after waitSeconds ran
  int nestedSteps = 0;      // steps of a routine that awaits another one

  void Awake() override;  // back to time scale 1: the scale is global
  void StartWaits();
  void SetTimeScale(float scale);

 private:
  Routine GameWait();
  Routine RealWait();
  Routine Nested();
};

}  // namespace eng
