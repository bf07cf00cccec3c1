#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

// The real output: SDL2_mixer opens the sound device and calls our mixer
// (VoiceMixer, through the music hook) for every block, so all voices are
// resampled for their pitch, glide between volumes and pause together. Only
// one can be open at a time (SDL_mixer has one device).
class SdlMixerDevice : public AudioDevice {
 public:
  SdlMixerDevice();
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  // Opens the default output device. False, with the reason in LastError(),
  // when there is none; the device then stays silent but every call is safe.
  bool Open();
  void Close();
  bool IsOpen() const;
  const std::string& LastError() const;
  int OutputRate() const;
  // Blocks mixed since Open (shows the device is pulling sound).
  long long MixedBlocks() const;

  VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGlobalPause(bool paused) override;
  bool GlobalPaused() const override;
  void StopAll() override;
  const char* BackendName() const override { return "sdl-mixer"; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
