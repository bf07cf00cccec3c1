/*
 * Slides a conversation's bubbles in one by one and puts them back. SlideIn waits, starts one
 * bubble's slide and typing, then lengthens the wait; StartTimes and TotalSeconds compute the same
 * timetable without running it. MoveX does both the slide and the instant return, and writes the
 * same X that PositionOf reads.
 */
#include "game/dealership/ConversationBubbles.h"

#include "engine/anim/Tweens.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/typewriterUI_v2.h"

namespace game {

std::vector<float> ConversationBubbles::StartTimes(std::size_t count, float firstWait, float step) {
  std::vector<float> starts;
  starts.reserve(count);
  float t = firstWait;
  float at = t;
  for (std::size_t i = 0; i < count; ++i) {
    starts.push_back(at);
    t += step;
    at += t;
  }
  return starts;
}

// Counts the wait after the last bubble too: two bubbles with 0.5 and 0.1 give 0.5 + 0.6 + 0.7 =
// 1.8 seconds, and none give 0.5.
float ConversationBubbles::TotalSeconds(std::size_t count, float firstWait, float step) {
  float t = firstWait;
  float at = t;
  for (std::size_t i = 0; i < count; ++i) {
    t += step;
    at += t;
  }
  return at;
}

namespace {
// A bubble on a canvas slides by its rect's anchored X (the UI ignores the
// Transform's position); anything else by its local X.
eng::RectTransform* RectOf(eng::Transform& t) { return t.gameObject().GetComponent<eng::RectTransform>(); }

void MoveX(eng::Transform& t, float to, float duration) {
  if (eng::RectTransform* r = RectOf(t)) {
    // A slide still running would go on writing X over the new value, so it is ended first.
    eng::Tweens::Kill(*r);
    if (duration <= 0.f) {
      r->anchoredPosition.x = to;
      return;
    }
    eng::Ref<eng::RectTransform> rect(r);
    eng::Tweens::Value(r->anchoredPosition.x, to, duration, eng::Ease::OutCirc, [rect](float x) {
      if (rect) rect->anchoredPosition.x = x;
    }).SetLink(*r);
    return;
  }
  eng::Tweens::Kill(t);
  eng::Tweens::MoveLocalX(t, to, duration, eng::Ease::OutCirc);
}
}  // namespace

float ConversationBubbles::PositionOf(eng::Transform& bubble) {
  if (eng::RectTransform* r = RectOf(bubble)) return r->anchoredPosition.x;
  return bubble.localPosition().x;
}

eng::Routine ConversationBubbles::SlideIn(std::vector<eng::Ref<eng::Transform>> bubbles, float firstWait, float step) {
  float t = firstWait;
  co_await eng::Seconds(t);
  for (const eng::Ref<eng::Transform>& bubble : bubbles) {
    if (eng::Transform* b = bubble.get()) {
      MoveX(*b, 0.f, kSlideSeconds);
      if (auto* typing = b->gameObject().GetComponentInChildren<typewriterUI_v2>()) typing->TypeCurrent();
    }
    // The wait grows and is made even for a bubble that is gone, so the later ones keep their
    // times.
    t += step;
    co_await eng::Seconds(t);
  }
}

void ConversationBubbles::PutBack(const std::vector<eng::Ref<eng::Transform>>& bubbles, float normalPosition) {
  for (const eng::Ref<eng::Transform>& bubble : bubbles)
    if (eng::Transform* b = bubble.get()) MoveX(*b, normalPosition, 0.f);
}

float ConversationBubbles::RestingPosition(const std::vector<eng::Ref<eng::Transform>>& bubbles) {
  // A first bubble that is gone counts as none.
  if (bubbles.empty() || !bubbles.front()) return 0.f;
  return PositionOf(*bubbles.front());
}

}  // namespace game
