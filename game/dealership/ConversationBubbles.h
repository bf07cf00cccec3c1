#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

// The one way every dealership conversation shows its text bubbles: each
// bubble slides from its resting place to X = 0 (a canvas bubble by its
// rect's anchored X), one after another,
// with waits that grow by a fixed step (first 0.5 s, step 0.1 s: the slides
// start at 0.5, 1.1, 1.8 and 2.6 s). Sellers, buyers and the bargaining
// exchange differ only in the numbers.
class ConversationBubbles {
 public:
  static constexpr float kSlideSeconds = 0.45f;

  // Seconds from the routine's start at which each of `count` bubbles begins to slide.
  static std::vector<float> StartTimes(std::size_t count, float firstWait, float step);
  // Seconds from the start until the routine has made its last wait.
  static float TotalSeconds(std::size_t count, float firstWait, float step);

  // The sliding itself; awaited by the owners' routines, which then finish
  // their own way (show answer buttons, buy, offer again). A bubble that is
  // gone by its turn is skipped.
  static eng::Routine SlideIn(std::vector<eng::Ref<eng::Transform>> bubbles, float firstWait, float step);

  // Every bubble back at `normalPosition` at once, ready to slide in again.
  static void PutBack(const std::vector<eng::Ref<eng::Transform>>& bubbles, float normalPosition);

  // Where a bubble stands across: its rect's anchored X on a canvas, else its local X.
  static float PositionOf(eng::Transform& bubble);
  // The position of the first bubble (0 when there is none): the resting place.
  static float RestingPosition(const std::vector<eng::Ref<eng::Transform>>& bubbles);
};

}  // namespace game
