#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace eng {

// A sound player on a scene object. Sound runs in real time (the time scale
// does not touch it); AudioListener::pause holds every voice. Volume, pitch
// and mute reach the playing voices within the frame they change (SetVolume
// and SetPitch at once); a voice at volume 0 or muted keeps playing, silent,
// so muted music stays in step. Disabling or destroying the source stops its
// voices. `loop` is read when Play starts the clip.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // the settings, not the voices

  std::shared_ptr<const AudioClip> clip;  // reflected by name ("Music1")
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source is enabled
  bool mute = false;

  // Starts `clip` from its beginning (restarts it if it is playing).
  void Play();
  // Stops the clip and the one-shots of this source.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on.
  void Pause();
  void UnPause();
  // Plays a clip once at volume × volumeScale alongside the clip.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  // The clip is playing (paused by Pause: no; held by the global pause: yes).
  bool isPlaying() const;
  // Seconds into the clip started by Play (0 when it is not playing).
  float time() const { return time_; }

  void SetVolume(float v);
  void SetPitch(float p);
  void SetMute(bool on);

  // The audio frame system calls it once a frame: applies the fields to the
  // voices, moves `time` on and forgets voices that have ended.
  void Sync(float realSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float VoiceVolume(float scale) const;
  void ApplySettings();
  bool CanPlay(const char* what);

  VoiceId voice_ = 0;
  float clipLength_ = 0.0f;  // of the clip the voice plays
  bool playingLoop_ = false;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
  float time_ = 0.0f;
  bool paused_ = false;
  float appliedVolume_ = -1.0f, appliedPitch_ = -1.0f;
  bool reported_ = false;  // a refused call was logged once
};

namespace detail {
Value ClipToValue(const std::shared_ptr<const AudioClip>& c);
bool ClipFromValue(const Value& v, std::shared_ptr<const AudioClip>& c);
}  // namespace detail

// A clip reads as its name, and is set by name from AudioSystem's clips
// (an empty name or null clears it).
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
  static constexpr bool supported = true;
  static Value Get(const std::shared_ptr<const AudioClip>& c) { return detail::ClipToValue(c); }
  static bool Set(std::shared_ptr<const AudioClip>& c, const Value& v) { return detail::ClipFromValue(v, c); }
};

}  // namespace eng
