#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Transform;

// One clip playing on one object: its clock, its tracks bound to the
// transforms they move, and the events it passes. Events fire once each as
// the clock passes their moment: an event at t fires in the step that moves
// the clock from at most t to past t (or onto the end of a clip that holds
// there). A looping clip fires its events again on every loop; moving the
// clock backwards fires nothing.
class ClipPlayback {
 public:
  ClipPlayback() = default;
  // A copy (Instantiate) plays on at the same time and binds its own transforms.
  ClipPlayback(const ClipPlayback& o) : clip_(o.clip_), time_(o.time_), loops_(o.loops_), ended_(o.ended_) {}
  ClipPlayback& operator=(const ClipPlayback& o) {
    if (this != &o) {
      clip_ = o.clip_;
      time_ = o.time_;
      loops_ = o.loops_;
      ended_ = o.ended_;
      bound_.clear();
      reported_.clear();
    }
    return *this;
  }

  // Starts `clip` at `time` seconds (clamped into the clip).
  void Start(std::shared_ptr<const AnimationClip> clip, double time = 0.0);
  void Clear();

  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  double time() const { return time_; }
  // Loops played plus the fraction of this one (a held clip stays at 1).
  float normalizedTime() const;
  // A clip that does not loop has reached its end.
  bool ended() const { return ended_; }

  // Moves the clock on by `dt` seconds of clip time; `loop` wraps at the
  // end, otherwise the clock stops there. The indices of the events passed
  // are appended to `passed`, in the order they happen.
  void Advance(double dt, bool loop, std::vector<int>& passed);
  // Jumps to the end, passing every event not passed yet.
  void JumpToEnd(std::vector<int>& passed);

  // Writes the pose at the current time into `root` and its children, mixed
  // into their current local pose by `weight` (1: replaces it). A track
  // whose child is missing is logged once (as `owner`) and skipped.
  void ApplyPose(SceneObject& root, float weight, const std::string& owner);

 private:
  Transform* Bind(std::size_t track, SceneObject& root, const std::string& owner);

  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0.0;
  long long loops_ = 0;
  bool ended_ = false;
  std::vector<Ref<Transform>> bound_;
  std::vector<bool> reported_;
};

}  // namespace eng
