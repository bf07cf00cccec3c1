#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Easing.h"
#include "engine/anim/TweenHandle.h"

namespace eng {

class Tracked;
class Transform;

// Tweens on transforms and on plain values. They advance after the
// late-frame hooks in game time (frozen at time scale 0; SetUnscaled for real
// time), read their start value when they begin to move, land exactly on
// their end value, and end quietly when their transform is destroyed. A
// duration of 0 applies the end value at once.
class Tweens {
 public:
  static TweenHandle MoveLocalX(Transform& t, float to, float duration, Ease ease = Ease::Linear);
  static TweenHandle MoveLocalY(Transform& t, float to, float duration, Ease ease = Ease::Linear);
  static TweenHandle MoveLocalZ(Transform& t, float to, float duration, Ease ease = Ease::Linear);
  static TweenHandle MoveLocal(Transform& t, glm::vec3 to, float duration, Ease ease = Ease::Linear);
  static TweenHandle Move(Transform& t, glm::vec3 worldTo, float duration, Ease ease = Ease::Linear);
  static TweenHandle RotateLocal(Transform& t, glm::quat to, float duration, Ease ease = Ease::Linear);
  static TweenHandle Scale(Transform& t, glm::vec3 to, float duration, Ease ease = Ease::Linear);
  static TweenHandle Scale(Transform& t, float to, float duration, Ease ease = Ease::Linear);
  // Calls `setter` with the value each step (tie it to its owner with SetLink).
  static TweenHandle Value(float from, float to, float duration, Ease ease, std::function<void(float)> setter);

  // Ends the tweens that move `owner` (a transform) or are linked to it.
  static int Kill(const Tracked& owner, bool complete = false);
  static void KillAll();
  static std::size_t activeCount();
};

}  // namespace eng
