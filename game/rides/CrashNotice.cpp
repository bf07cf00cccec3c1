/*
 * Pops a notice in from 0.4 of its size and hides it after a delay.
 */
#include "game/rides/CrashNotice.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace game {

ENG_REFLECTION(CrashNotice) {}

void CrashNotice::OnEnable() {
  // Ends a pop still running, which would fight the new scale.
  eng::Tweens::Kill(transform());
  transform().SetLocalScale(glm::vec3(0.4f));
  eng::Tweens::Scale(transform(), 1.f, kPopSeconds, eng::Ease::OutBack);
  Invoke([this] { gameObject().SetActive(false); }, kSeconds);
}

}  // namespace game
