#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// The scene's music player: one per scene, on an object with an AudioSource.
// The track plays at volume 0.125 while music is on and 0 while it is off:
// switching music off mutes the track, it keeps playing, so switching it on
// again goes on where it is. It mirrors the setting into GameConstants::Music
// and, reacting to a change, writes "Music" = "ON"/"OFF".
class MusicBase : public eng::Component {
 public:
  static constexpr float kOnVolume = 0.125f;

  // The scene's music player (a second one in a scene destroys its own object).
  static inline eng::Ref<MusicBase> Instance;

  std::vector<std::shared_ptr<const eng::AudioClip>> music;  // the tracks ("Music1", "Music2" unless the scene sets them)
  eng::Ref<eng::AudioSource> audioSource;                    // the source on this object

  void StopMusic();
  void PlayMusic();
  // Stops, loops entry `track` of the registered player's `music` and plays it.
  void Play(int track);

  // Instance; when empty, the first music player in the loaded scenes, which
  // it registers. Never creates one.
  static MusicBase* instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnMusicChanged(bool on);
  eng::Event<bool>::Subscription subscription_ = 0;
};

}  // namespace game
