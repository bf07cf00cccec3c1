/*
 * Keeps the one output device, the clock and the clip library in a single state object. Init
 * replaces the device with the mixer or, when headless or when opening fails, with the null one;
 * asking for a device earlier creates the null one. The clock and the clips outlive Shutdown, so a
 * later Init reuses them.
 */
#include "engine/audio/AudioSystem.h"

#include <set>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Debug.h"

namespace eng {
namespace {

struct State {
  std::unique_ptr<AudioDevice> device;
  // Borrowed from `device`, so it must be reset whenever the device is replaced or destroyed.
  NullAudioDevice* recorder = nullptr;
  std::function<double()> clock;
  std::vector<std::shared_ptr<const AudioClip>> clips;
  bool clipsMade = false;
  std::set<std::string> reportedUnknown;
};

State& S() {
  static State s;
  return s;
}

void UseNull() {
  auto null = std::make_unique<NullAudioDevice>();
  // Hands on a clock that was set before this device existed.
  if (S().clock) null->SetClock(S().clock);
  S().recorder = null.get();
  S().device = std::move(null);
}

}  // namespace

void AudioSystem::Init(bool headless) {
  Shutdown();
  Clips();
  if (headless) {
    UseNull();
    return;
  }
  auto sdl = std::make_unique<SdlMixerDevice>();
  if (sdl->Open()) {
    S().device = std::move(sdl);
    S().recorder = nullptr;
    return;
  }
  Debug::EngineLog("no audio device: running silent (" + sdl->LastError() + ")");
  UseNull();
}

void AudioSystem::Shutdown() {
  S().recorder = nullptr;
  S().device.reset();
}

AudioDevice& AudioSystem::Device() {
  if (!S().device) UseNull();
  return *S().device;
}

void AudioSystem::SetClock(std::function<double()> clock) {
  S().clock = std::move(clock);
  if (S().recorder) S().recorder->SetClock(S().clock);
}

NullAudioDevice* AudioSystem::Recorder() {
  // Makes sure a device exists, so the null device is reported even before Init.
  Device();
  return S().recorder;
}

const std::vector<std::shared_ptr<const AudioClip>>& AudioSystem::Clips() {
  State& s = S();
  if (!s.clipsMade) {
    for (auto& c : ClipSynth::GenerateAll()) s.clips.push_back(std::move(c));
    s.clipsMade = true;
  }
  return s.clips;
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& name) {
  for (const auto& c : Clips())
    if (c->Name() == name) return c;
  if (S().reportedUnknown.insert(name).second) Debug::EngineLog("AudioSystem: no clip named \"" + name + "\"");
  return nullptr;
}

}  // namespace eng
