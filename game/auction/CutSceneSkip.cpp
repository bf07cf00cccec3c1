/*
 * Polls the cut scene each frame and switches the button only when its state differs; an unset cut
 * scene counts as not playing.
 */
#include "game/auction/CutSceneSkip.h"

#include "engine/anim/CutScene.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace game {

ENG_REFLECTION(CutSceneSkip) { t.Field("cutScene", &CutSceneSkip::cutScene).Field("button", &CutSceneSkip::button); }

void CutSceneSkip::Update() {
  if (!button) return;
  const bool playing = cutScene && cutScene->isActiveAndEnabled() && cutScene->isPlaying();
  if (button->activeSelf() != playing) button->SetActive(playing);
}

}  // namespace game
