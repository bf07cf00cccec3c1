/*
 * Drives the enabled sound sources from the frame loop. Sources add and remove themselves; the
 * late step syncs them on unscaled time, and the end step drops refs that have gone empty and
 * trims the recorder. The global pause is worked out again from the listener flag and the engine's
 * pause state at each step, so a change takes hold within the frame.
 */
#include "engine/audio/AudioEngineSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {

AudioEngineSystem& AudioEngineSystem::Instance() {
  static AudioEngineSystem s;
  return s;
}

void AudioEngineSystem::Install() {
  AudioSystem::SetClock([] { return Time::unscaledTimeExact; });
  ApplyGlobalPause();
}

void AudioEngineSystem::ApplyGlobalPause() {
  AudioDevice& d = AudioSystem::Device();
  const bool want = AudioListener::pause || Engine::paused();
  // The device is told only of changes, so this can run several times a frame at little cost.
  if (d.GlobalPaused() != want) d.SetGlobalPause(want);
}

void AudioEngineSystem::Add(AudioSource* source) {
  // A source listed twice would be synced twice a frame, and its clip time would run at double
  // speed.
  for (const auto& r : sources_)
    if (r.get() == source) return;
  sources_.emplace_back(source);
}

void AudioEngineSystem::Remove(AudioSource* source) {
  std::erase_if(sources_, [source](const Ref<AudioSource>& r) { return !r || r.get() == source; });
}

std::size_t AudioEngineSystem::sourceCount() const {
  return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(), [](const auto& r) { return bool(r); }));
}

void AudioEngineSystem::BeginFrame() { ApplyGlobalPause(); }

void AudioEngineSystem::LateFrame() {
  ApplyGlobalPause();
  const float dt = Time::unscaledDeltaTime;
  // By index: a source's sync never adds sources, but stay safe if one does.
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (AudioSource* s = sources_[i].get()) s->Sync(dt);
}

void AudioEngineSystem::EndFrame() {
  ApplyGlobalPause();
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  if (NullAudioDevice* recorder = AudioSystem::Recorder()) recorder->TrimRecords(kMaxRecords);
}

void AudioEngineSystem::Pause(bool) { ApplyGlobalPause(); }

}  // namespace eng
