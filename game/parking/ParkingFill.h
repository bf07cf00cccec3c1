#pragma once

namespace game {

// The parking bar: once the car stands in its spot the bar gains 0.01 per
// frame, in single precision, up to 1. A hundred additions of 0.01f stay just
// below 1, so an empty bar is full on the 101st step.
struct ParkingFill {
  static constexpr float kStep = 0.01f;

  // One step of the fill on `fill` (0..1). True on the step that makes it
  // exactly 1 (the level is complete); a full bar does not move.
  static bool Step(float& fill);
  // Steps from `fill` until full: how many the bar takes.
  static int StepsToFull(float fill);
};

}  // namespace game
