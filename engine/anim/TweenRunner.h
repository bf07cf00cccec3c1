#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

namespace eng {

class Tracked;

// The running tweens. Each drives one value through its easing curve, then
// ends; one whose target or link has been destroyed ends quietly. Tweens
// started while the runner advances join at the end of that step.
class TweenRunner {
 public:
  struct Tween {
    std::uint64_t id = 0;
    TweenState state;               // from 0 to 1: the eased fraction
    std::shared_ptr<bool> target;   // life token of what it moves (null: none)
    std::shared_ptr<bool> link;     // life token of SetLink's owner (null: none)
    std::function<void()> begin;    // reads the start value when the delay is over
    std::function<void(float)> apply;  // applies an eased fraction (exactly 1 at the end)
    std::function<void()> onComplete;
    bool unscaled = false;
    bool begun = false;
    bool done = false;
  };

  // Starts a tween; one of duration 0 without delay applies its end value at
  // once (its OnComplete runs in the next step).
  TweenHandle Add(Tween tween);
  Tween* Find(std::uint64_t id);

  void Advance(float gameSeconds, float realSeconds);
  void Kill(std::uint64_t id, bool complete);
  // Ends every tween moving or linked to `owner`; returns how many.
  int KillTweensOf(const Tracked& owner, bool complete);
  void Clear();
  std::size_t activeCount() const;

 private:
  static bool Gone(const Tween& t);
  void Complete(Tween& t);

  std::vector<Tween> tweens_;
  std::vector<Tween> joining_;  // started during Advance
  bool advancing_ = false;
  std::uint64_t next_ = 0;
};

}  // namespace eng
