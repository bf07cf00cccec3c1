#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// The scene's sound-effects player: one per scene, on an object with an
// AudioSource. The source plays at volume 1 while sound is on and 0 while it
// is off (muted, never stopped). Reacting to a change of the setting, it
// writes "Sound" = "ON"/"OFF".
class SoundBase : public eng::Component {
 public:
  static constexpr float kOnVolume = 1.f;
  static constexpr float kDefaultOneShotVolume = 0.5f;

  std::shared_ptr<const eng::AudioClip> Click;  // the button click ("Click" unless the scene sets one)
  eng::Ref<eng::AudioSource> audioSource;       // the source on this object: plays every effect

  // The scene's sound player (a second one in a scene destroys its own object).
  static inline eng::Ref<SoundBase> _instance;

  // `clip` once over whatever else plays.
  void PlayOne(std::shared_ptr<const eng::AudioClip> clip, float volume);
  void PlayOne(std::shared_ptr<const eng::AudioClip> clip);
  void ClickActionSound();
  void Stop();
  void Pause();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSoundChanged(bool on);
  eng::Event<bool>::Subscription subscription_ = 0;
};

}  // namespace game
