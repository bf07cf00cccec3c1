#pragma once
#include <vector>

#include "engine/anim/TweenRunner.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace eng {

class Animator;
class CutScene;

// Moves what animates, after the late-frame hooks: the enabled animators,
// then the cut scenes, then the tweens, each in game time unless it asks for
// real time. Registered with the start-up at kSystemOrder.
class AnimationSystem : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 300;

  static AnimationSystem& Instance();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(CutScene* c);
  void Remove(CutScene* c);
  TweenRunner& tweens() { return tweens_; }

  // One step of `gameSeconds` (scaled) and `realSeconds` (unscaled).
  void Step(float gameSeconds, float realSeconds);
  // Forgets every tween (tests; the lists of components follow their hooks).
  void Clear();

  const char* SystemName() const override { return "AnimationSystem"; }
  void LateFrame() override;
  void EndFrame() override;

 private:
  AnimationSystem() = default;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<CutScene>> cutScenes_;
  TweenRunner tweens_;
};

}  // namespace eng
