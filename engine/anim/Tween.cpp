/*
 * Works out a tween's value from its settings and a time: EasedFraction finds the loop, direction
 * and eased progress, Evaluate mixes the endpoints with it, and Advance moves the clock until
 * Finished.
 */
#include "engine/anim/Tween.h"

#include <cmath>

namespace eng {

float TweenState::EasedFraction(double time) const {
  const double local = time - delay;
  // Exactly at the end of the delay, a zero duration already gives 1.
  if (!(local > 0.0)) return (duration > 0.0f || local < 0.0) ? 0.0f : 1.0f;
  if (!(duration > 0.0f)) return 1.0f;
  const bool forever = loops < 0;
  const int plays = forever ? 0 : (loops < 1 ? 1 : loops);
  const double cycles = local / duration;
  if (!forever && cycles >= static_cast<double>(plays)) {
    // Finished: rests where the last play ended.
    bool backwards = pingPong && plays % 2 == 0;
    return backwards ? 0.0f : 1.0f;
  }
  // With duration 2 and ping-pong, 2.5 seconds past the delay is 1.25 cycles: whole is 1, an odd
  // play, so t = 0.25 runs backwards and the curve is read at 0.75.
  const double whole = std::floor(cycles);
  const float t = static_cast<float>(cycles - whole);
  const bool backwards = pingPong && std::fmod(whole, 2.0) != 0.0;
  return Easing::Apply(ease, backwards ? 1.0f - t : t);
}

float TweenState::Evaluate(double time) const {
  const float k = EasedFraction(time);
  if (k == 1.0f) return to;  // exact end value, whatever the magnitudes
  return from + (to - from) * k;
}

bool TweenState::Finished() const {
  if (elapsed < delay) return false;
  if (!(duration > 0.0f)) return true;
  if (loops < 0) return false;
  const int plays = loops < 1 ? 1 : loops;
  return elapsed - delay >= static_cast<double>(duration) * plays;
}

bool TweenState::Advance(float dt) {
  if (Finished()) return true;
  if (dt > 0.0f && std::isfinite(dt)) elapsed += dt;
  // Endless loops keep their clock small so precision does not wear away.
  if (loops < 0 && duration > 0.0f) {
    // A ping-pong repeats only after two plays; wrapping after one would lose its direction. With
    // duration 1, 2.5 seconds wraps to 0.5.
    const double period = pingPong ? 2.0 * duration : static_cast<double>(duration);
    if (elapsed - delay > period) elapsed = delay + std::fmod(elapsed - delay, period);
  }
  return Finished();
}

}  // namespace eng
