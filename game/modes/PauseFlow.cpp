/*
 * Switches a panel, the global audio pause and the global time scale together. Resume or Leave
 * must get the same music flag as Pause did, or the audio stays paused.
 */
#include "game/modes/PauseFlow.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/modes/ModeAdverts.h"

namespace game {

void PauseFlow::Pause(const eng::Ref<eng::SceneObject>& panel, bool music, const std::string& placement) {
  if (panel) panel->SetActive(true);
  if (music) eng::AudioListener::pause = true;
  eng::Time::timeScale = 0.f;
  ModeAdverts::Interstitial(placement);
}

void PauseFlow::Resume(const eng::Ref<eng::SceneObject>& panel, bool music) {
  if (panel) panel->SetActive(false);
  if (music) eng::AudioListener::pause = false;
  eng::Time::timeScale = 1.f;
}

void PauseFlow::Leave(bool music) {
  eng::Application::ReleaseUnusedAssets();
  if (music) eng::AudioListener::pause = false;
  // The scale outlives the scene, so the next one would start with game time frozen at 0.
  eng::Time::timeScale = 1.f;
}

}  // namespace game
