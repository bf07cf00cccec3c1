#pragma once
#include "engine/anim/Easing.h"

namespace eng {

// A tween of one float from `from` to `to`, independent of what it drives.
// Time runs from the moment the tween starts: it holds `from` for `delay`
// seconds, then plays `loops` times over `duration` seconds each (a ping-pong
// loop plays back every other time). The owner calls Advance(dt) once a frame
// and applies Value() (or EasedFraction() for vectors and rotations).
struct TweenState {
  float from = 0.0f;
  float to = 1.0f;
  float duration = 1.0f;  // seconds per loop; 0 applies `to` at once
  float delay = 0.0f;     // seconds before the first loop
  Ease ease = Ease::Linear;
  double elapsed = 0.0;   // seconds since the start, delay included (double: no drift over long loops)
  int loops = 1;          // plays; -1 (any negative) loops forever
  bool pingPong = false;

  // Value at `time` seconds since the start (delay included).
  float Evaluate(double time) const;
  // Eased progress 0..1 (beyond for the Back curves) at `time`.
  float EasedFraction(double time) const;
  float Value() const { return Evaluate(elapsed); }

  // Moves time on by dt (negative or NaN counts as 0) and returns true once
  // the tween has finished. A tween of zero duration finishes on its first
  // Advance, even with dt 0, once its delay has passed; so does one that
  // loops forever with zero duration (nothing would ever move).
  bool Advance(float dt);
  bool Finished() const;
  void Restart() { elapsed = 0.0; }
};

}  // namespace eng
