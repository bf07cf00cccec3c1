#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// A software mixer of clip voices into an interleaved stereo float stream.
// Pitch is a playback rate (linear-interpolated resampling), so it can change
// every frame without steps; volume and pitch changes glide across one mixed
// block, and Stop fades out over a few milliseconds, so nothing clicks.
// Not thread-safe: the owner serialises calls (the audio callback included).
class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRate = AudioClip::kSampleRate, int maxVoices = 32);

  // Starts a voice; with all voices busy, the oldest one-shot (else the
  // oldest voice) makes room. Returns 0 for a missing or empty clip.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetGlobalPause(bool paused) { globalPause_ = paused; }
  bool GlobalPaused() const { return globalPause_; }
  void StopAll();

  // Writes `frames` stereo frames (2 floats each) to `out`, replacing what
  // was there; voices that reach their end are dropped.
  void Mix(float* out, int frames);
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  // Float samples to 16-bit with a soft knee above 0.8, so a pile of voices
  // rounds off instead of cracking.
  static void ToPcm16(const float* in, std::int16_t* out, int samples);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip samples
    float volume = 1.0f, targetVolume = 1.0f;
    float pitch = 1.0f, targetPitch = 1.0f;
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // fading out, then dropped
    bool fresh = true;      // not mixed yet: starts at its target volume
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // Mixes one voice into out; false once it has ended.
  bool MixVoice(Voice& v, float* out, int frames);

  int outputRate_;
  int maxVoices_;
  VoiceId nextId_ = 1;
  bool globalPause_ = false;
  std::vector<Voice> voices_;
};

}  // namespace eng
