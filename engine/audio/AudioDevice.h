#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

// A playing instance of a clip. 0 is never a voice.
using VoiceId = std::uint32_t;

// Where sounds play. Volumes are clamped to [0, 1]; pitch (playback rate,
// 1 = as recorded) to [kMinPitch, kMaxPitch]. Calls on a voice that has ended
// or never existed do nothing. A voice paused with Pause, or any voice while
// the global pause is on, holds its place; IsPlaying is false for the first
// and stays true for the second (the global pause does not end voices, and a
// voice started during it waits for the pause to lift).
class AudioDevice {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  virtual ~AudioDevice() = default;

  virtual VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetGlobalPause(bool paused) = 0;
  virtual bool GlobalPaused() const = 0;
  virtual void StopAll() = 0;
  // "sdl-mixer", "null": for logs and tests.
  virtual const char* BackendName() const = 0;

  static float ClampVolume(float v);
  static float ClampPitch(float p);
};

}  // namespace eng
