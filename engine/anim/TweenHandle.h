#pragma once
#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"

namespace eng {

class Tracked;

// A running tween, by id: a small value to keep, copy and chain
// (`Tweens::MoveLocalX(t, 3, 0.5f).SetDelay(1).OnComplete(...)`). Calls on a
// tween that has ended do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}

  // Runs once the tween reaches its end (not when killed or when its target goes).
  TweenHandle OnComplete(std::function<void()> fn) const;
  // Waits `seconds` before moving; the start value is read when the wait is
  // over. (A tween of duration 0 has applied its end value already.)
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetEase(Ease ease) const;
  // Plays `loops` times (-1: forever); pingPong plays back every other time.
  TweenHandle SetLoops(int loops, bool pingPong = false) const;
  // Real time instead of game time: keeps moving at time scale 0.
  TweenHandle SetUnscaled(bool on = true) const;
  // Ends quietly once `owner` (an object or component) is destroyed: tie a
  // Value tween to what its setter touches.
  TweenHandle SetLink(const Tracked& owner) const;

  // Ends it where it is; with `complete`, jumps to the end value and runs OnComplete first.
  void Kill(bool complete = false) const;
  bool isActive() const;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace eng
