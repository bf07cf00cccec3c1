/*
 * Gives each clip slot that is still empty at creation a clip fetched by name from the audio
 * system, and registers the instance and the slots by name for reflection.
 */
#include "game/core/GameAudios.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(GameAudios) {
  t.Static("Instance", &GameAudios::Instance)
      .Field("Fail", &GameAudios::Fail)
      .Field("Complete", &GameAudios::Complete)
      .Field("HornSoundClip", &GameAudios::HornSoundClip)
      .Field("ScreamSound", &GameAudios::ScreamSound)
      .Field("RideBarCompleteSound", &GameAudios::RideBarCompleteSound);
}

void GameAudios::Awake() {
  // Taken without a check, so a newer bank replaces an older one, unlike MusicBase, which keeps
  // the first.
  Instance = this;
  // The synthesised clips, where the scene chose no others.
  auto fill = [](std::shared_ptr<const eng::AudioClip>& clip, const char* name) {
    if (!clip) clip = eng::AudioSystem::Clip(name);
  };
  fill(Fail, "Fail");
  fill(Complete, "Complete");
  fill(HornSoundClip, "Horn");
  fill(ScreamSound, "Scream");
  fill(RideBarCompleteSound, "BarComplete");
}

}  // namespace game
