#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class NullAudioDevice;

// The game's one sound output and its clip library.
// Init(true): the recording null device (headless runs, tests, scenarios).
// Init(false): SDL_mixer's default output; when there is none, the null
// device and one engine log line "no audio device: running silent".
// Before Init, Device() is a null device, so sound calls are always safe.
class AudioSystem {
 public:
  static void Init(bool headless);
  static void Shutdown();

  static AudioDevice& Device();
  // The clock (seconds) the null device stamps records with and measures
  // voice lengths on; kept across Init. Without one, time stands at 0 and
  // headless one-shots never end. The frame loop sets it once.
  static void SetClock(std::function<double()> clock);
  // The null device when that is what plays (headless or silent), else null.
  static NullAudioDevice* Recorder();
  static bool Silent() { return Recorder() != nullptr; }

  // The synthesised clips, made on first use (Init makes them up front).
  static std::shared_ptr<const AudioClip> Clip(const std::string& name);  // null (logged once) if unknown
  static const std::vector<std::shared_ptr<const AudioClip>>& Clips();
};

}  // namespace eng
