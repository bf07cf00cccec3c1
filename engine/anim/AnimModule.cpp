/*
 * Registers Animator and CutScene for reflection, and a getter for the shared AnimationSystem
 * under its order constant.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/SystemRegistry.h"

namespace eng {

void RegisterAnim() {
  ENG_REGISTER(Animator);
  ENG_REGISTER(CutScene);
  SystemRegistry::Add(AnimationSystem::kSystemOrder, [] { return &AnimationSystem::Instance(); });
}

}  // namespace eng
