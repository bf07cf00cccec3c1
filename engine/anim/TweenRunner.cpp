/*
 * Steps the running tweens and runs their callbacks. Advance drops tweens whose target or link is
 * gone, moves each clock, runs begin once when the delay is over, then apply, and at the end
 * onComplete. A tween that ends during the step is only marked done and is erased after the loop,
 * so callbacks may start or kill tweens meanwhile.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

bool TweenRunner::Gone(const Tween& t) { return (t.target && !*t.target) || (t.link && !*t.link); }

TweenHandle TweenRunner::Add(Tween tween) {
  tween.id = ++next_;
  tween.state.from = 0.0f;
  tween.state.to = 1.0f;
  // Handled here because the handle's setters run only after Add returns; the tween stays listed,
  // so an OnComplete chained afterwards still finds it.
  if (!(tween.state.duration > 0.0f) && !(tween.state.delay > 0.0f) && !Gone(tween)) {
    tween.begun = true;
    if (tween.begin) tween.begin();
    if (tween.apply) tween.apply(1.0f);
  }
  const TweenHandle h(tween.id);
  (advancing_ ? joining_ : tweens_).push_back(std::move(tween));
  return h;
}

TweenRunner::Tween* TweenRunner::Find(std::uint64_t id) {
  for (auto* list : {&tweens_, &joining_})
    for (Tween& t : *list)
      if (t.id == id && !t.done) return &t;
  return nullptr;
}

void TweenRunner::Advance(float gameSeconds, float realSeconds) {
  advancing_ = true;
  // New tweens go to joining_, so references into tweens_ stay valid while callbacks run.
  for (Tween& t : tweens_) {
    if (t.done) continue;
    if (Gone(t)) {
      t.done = true;
      continue;
    }
    const bool finished = t.state.Advance(t.unscaled ? realSeconds : gameSeconds);
    if (!finished && t.state.elapsed < t.state.delay) continue;  // still waiting
    if (!t.begun) {
      t.begun = true;
      if (t.begin) t.begin();
    }
    // begin may have killed this tween; apply may do so too, hence the second check below, which
    // keeps Complete from following a kill.
    if (t.done) continue;
    if (t.apply) t.apply(t.state.EasedFraction(t.state.elapsed));
    if (finished && !t.done) Complete(t);
  }
  advancing_ = false;
  std::erase_if(tweens_, [](const Tween& t) { return t.done; });
  for (Tween& t : joining_) tweens_.push_back(std::move(t));
  joining_.clear();
}

void TweenRunner::Complete(Tween& t) {
  t.done = true;
  if (t.onComplete) {
    // Moved out first, since the callback may clear the list and destroy t while it runs.
    auto fn = std::move(t.onComplete);
    fn();
  }
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
  Tween* t = Find(id);
  if (!t) return;
  if (!complete || Gone(*t)) {
    t->done = true;
    return;
  }
  // When killed during its delay, its start value is still unread, and an even ping-pong ends on
  // it.
  if (!t->begun) {
    t->begun = true;
    if (t->begin) t->begin();
  }
  // Where the last play ends: back at the start after an even number of ping-pongs.
  const TweenState& s = t->state;
  const bool endsBack = s.pingPong && s.loops > 0 && s.loops % 2 == 0;
  if (t->apply) t->apply(endsBack ? 0.0f : 1.0f);
  Complete(*t);
}

int TweenRunner::KillTweensOf(const Tracked& owner, bool complete) {
  // Ids are gathered first because a completing tween's callbacks can change both lists.
  std::vector<std::uint64_t> ids;
  for (auto* list : {&tweens_, &joining_})
    for (const Tween& t : *list)
      if (!t.done && (t.target == owner.LifeToken() || t.link == owner.LifeToken())) ids.push_back(t.id);
  for (std::uint64_t id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

void TweenRunner::Clear() {
  // During Advance the entries must outlive its loop, so they are marked here and erased when it
  // ends.
  for (Tween& t : tweens_) t.done = true;
  joining_.clear();
  if (!advancing_) tweens_.clear();
}

std::size_t TweenRunner::activeCount() const {
  std::size_t n = 0;
  for (auto* list : {&tweens_, &joining_})
    for (const Tween& t : *list) n += !t.done && !Gone(t);
  return n;
}

}  // namespace eng
