/*
 * Builds tweens on transforms and plain values and gives them to the animation system's runner.
 * Each factory packs its start and end into closures, so the runner deals only in an eased
 * fraction. For transforms, begin reads the start value when movement begins, and apply mixes it
 * with the end and writes the result. The handle methods look their tween up by id on each call,
 * so a handle to an ended tween changes nothing.
 */
#include "engine/anim/Tweens.h"

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

TweenRunner& Runner() { return AnimationSystem::Instance().tweens(); }

// Negative and NaN durations become 0, which Add applies at once.
TweenRunner::Tween Timed(float duration, Ease ease) {
  TweenRunner::Tween t;
  t.state.duration = duration > 0.0f ? duration : 0.0f;
  t.state.ease = ease;
  return t;
}

// A tween of a vector read and written through `get` / `set` on a transform.
template <class Get, class Set>
TweenHandle VectorTween(Transform& tr, glm::vec3 to, float duration, Ease ease, Get get, Set set) {
  TweenRunner::Tween t = Timed(duration, ease);
  t.target = tr.LifeToken();
  // A shared cell, because begin writes the start value and apply, a separate closure, reads it.
  auto from = std::make_shared<glm::vec3>(0.0f);
  Ref<Transform> ref(&tr);
  t.begin = [ref, from, get] {
    if (Transform* x = ref.get()) *from = get(*x);
  };
  t.apply = [ref, from, to, set](float k) {
    // From 2 to 10, k = 0.25 gives 4; k = 1 takes the end itself, free of rounding. Back curves
    // pass k outside 0 to 1, so the value overshoots.
    if (Transform* x = ref.get()) set(*x, k == 1.0f ? to : glm::mix(*from, to, k));
  };
  return Runner().Add(std::move(t));
}

// One axis of the local position.
TweenHandle AxisTween(Transform& tr, int axis, float to, float duration, Ease ease) {
  TweenRunner::Tween t = Timed(duration, ease);
  t.target = tr.LifeToken();
  auto from = std::make_shared<float>(0.0f);
  Ref<Transform> ref(&tr);
  t.begin = [ref, from, axis] {
    if (Transform* x = ref.get()) *from = x->localPosition()[axis];
  };
  t.apply = [ref, from, axis, to](float k) {
    if (Transform* x = ref.get()) {
      // The position is read afresh and one component replaced, so tweens on other axes of the
      // same transform can run together.
      glm::vec3 p = x->localPosition();
      p[axis] = k == 1.0f ? to : *from + (to - *from) * k;
      x->SetLocalPosition(p);
    }
  };
  return Runner().Add(std::move(t));
}

}  // namespace

TweenHandle Tweens::MoveLocalX(Transform& t, float to, float duration, Ease ease) { return AxisTween(t, 0, to, duration, ease); }
TweenHandle Tweens::MoveLocalY(Transform& t, float to, float duration, Ease ease) { return AxisTween(t, 1, to, duration, ease); }
TweenHandle Tweens::MoveLocalZ(Transform& t, float to, float duration, Ease ease) { return AxisTween(t, 2, to, duration, ease); }

TweenHandle Tweens::MoveLocal(Transform& t, glm::vec3 to, float duration, Ease ease) {
  return VectorTween(
      t, to, duration, ease, [](Transform& x) { return x.localPosition(); }, [](Transform& x, glm::vec3 v) { x.SetLocalPosition(v); });
}

TweenHandle Tweens::Move(Transform& t, glm::vec3 worldTo, float duration, Ease ease) {
  // Both ends are world positions; the start is read once, so a parent that moves meanwhile does
  // not shift the path.
  return VectorTween(
      t, worldTo, duration, ease, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 v) { x.SetPosition(v); });
}

TweenHandle Tweens::Scale(Transform& t, glm::vec3 to, float duration, Ease ease) {
  return VectorTween(
      t, to, duration, ease, [](Transform& x) { return x.localScale(); }, [](Transform& x, glm::vec3 v) { x.SetLocalScale(v); });
}

TweenHandle Tweens::Scale(Transform& t, float to, float duration, Ease ease) { return Scale(t, glm::vec3(to), duration, ease); }

TweenHandle Tweens::RotateLocal(Transform& tr, glm::quat to, float duration, Ease ease) {
  TweenRunner::Tween t = Timed(duration, ease);
  t.target = tr.LifeToken();
  // glm's constructor takes w first, so this is the identity.
  auto from = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
  Ref<Transform> ref(&tr);
  t.begin = [ref, from] {
    if (Transform* x = ref.get()) *from = x->localRotation();
  };
  t.apply = [ref, from, to](float k) {
    // slerp takes the shorter way round, so one tween cannot make a turn of more than 180 degrees.
    if (Transform* x = ref.get()) x->SetLocalRotation(k == 1.0f ? to : glm::slerp(*from, to, k));
  };
  return Runner().Add(std::move(t));
}

TweenHandle Tweens::Value(float from, float to, float duration, Ease ease, std::function<void(float)> setter) {
  TweenRunner::Tween t = Timed(duration, ease);
  // There is no begin, as the start is given, and no target, so the setter is called until the
  // tween ends or is killed, unless SetLink ties it to an owner.
  t.apply = [from, to, setter = std::move(setter)](float k) {
    if (setter) setter(k == 1.0f ? to : from + (to - from) * k);
  };
  return Runner().Add(std::move(t));
}

int Tweens::Kill(const Tracked& owner, bool complete) { return Runner().KillTweensOf(owner, complete); }
void Tweens::KillAll() { Runner().Clear(); }
std::size_t Tweens::activeCount() { return Runner().activeCount(); }

// --- TweenHandle ---

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  // A second call replaces the first callback.
  if (auto* t = Runner().Find(id_)) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Counted from the tween's start, not from this call: at 0.2 seconds, SetDelay(1) leaves 0.8 to
  // wait.
  if (auto* t = Runner().Find(id_)) t->state.delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto* t = Runner().Find(id_)) t->state.ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, bool pingPong) const {
  if (auto* t = Runner().Find(id_)) {
    t->state.loops = loops;
    t->state.pingPong = pingPong;
  }
  return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool on) const {
  if (auto* t = Runner().Find(id_)) t->unscaled = on;
  return *this;
}

TweenHandle TweenHandle::SetLink(const Tracked& owner) const {
  if (auto* t = Runner().Find(id_)) t->link = owner.LifeToken();
  return *this;
}

void TweenHandle::Kill(bool complete) const { Runner().Kill(id_, complete); }
// Also true during the delay, and for a zero-duration tween until the next step completes it.
bool TweenHandle::isActive() const { return Runner().Find(id_) != nullptr; }

}  // namespace eng
