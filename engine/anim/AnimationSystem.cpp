/*
 * Advances playback once per frame: LateFrame hands the scaled and unscaled frame times to Step,
 * which moves animators, cut scenes and then tweens. An Advance can run code that adds or removes
 * components, so removal only empties a slot, and EndFrame drops the empty slots after the walks
 * are over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/CutScene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Lists walked while hooks may add or remove entries: removal clears the
// slot, the end of the frame drops empty slots.
template <class T>
void AddTo(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}
template <class T>
void ClearSlot(std::vector<Ref<T>>& list, T* item) {
  for (Ref<T>& r : list)
    if (r.get() == item) r = Ref<T>();
}
template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

AnimationSystem& AnimationSystem::Instance() {
  static AnimationSystem s;
  return s;
}

void AnimationSystem::Add(Animator* a) { AddTo(animators_, a); }
void AnimationSystem::Remove(Animator* a) { ClearSlot(animators_, a); }
void AnimationSystem::Add(CutScene* c) { AddTo(cutScenes_, c); }
void AnimationSystem::Remove(CutScene* c) { ClearSlot(cutScenes_, c); }

void AnimationSystem::Step(float gameSeconds, float realSeconds) {
  // Goes by index and reads size() anew each round, because an Advance may append to the vector
  // and move its storage. An entry appended during the walk still gets its step this frame.
  for (std::size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].get()) a->Advance(a->unscaledTime ? realSeconds : gameSeconds);
  for (std::size_t i = 0; i < cutScenes_.size(); ++i)
    if (CutScene* c = cutScenes_[i].get()) c->Advance(c->unscaledTime ? realSeconds : gameSeconds);
  tweens_.Advance(gameSeconds, realSeconds);
}

void AnimationSystem::Clear() { tweens_.Clear(); }

void AnimationSystem::LateFrame() { Step(Time::deltaTime, Time::unscaledDeltaTime); }

void AnimationSystem::EndFrame() {
  Prune(animators_);
  Prune(cutScenes_);
}

}  // namespace eng
