/*
 * Plays a clip and overlapping one-shots as device voices for one scene object. Play and
 * PlayOneShot start voices and keep their ids; Sync, run once a frame, forgets ended voices, moves
 * the clip time on and passes changed settings to the device. A single paused flag covers the clip
 * and the one-shots, so code that changes it must bring both along. Enabling adds the source to
 * the frame system; disabling stops its voices before removing it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Property("isPlaying", [](AudioSource& s) { return Value(s.isPlaying()); })
      .Property("time", [](AudioSource& s) { return Value(s.time()); })
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&, float)>(&AudioSource::PlayOneShot));
}

namespace detail {

Value ClipToValue(const std::shared_ptr<const AudioClip>& c) { return c ? Value(c->Name()) : Value(); }

bool ClipFromValue(const Value& v, std::shared_ptr<const AudioClip>& c) {
  const std::string name = v.IsNull() ? std::string() : v.AsString();
  if (name.empty()) {
    c.reset();
    return true;
  }
  auto found = AudioSystem::Clip(name);  // an unknown name is logged there, once
  // A failed lookup keeps the clip that was already set.
  if (!found) return false;
  c = std::move(found);
  return true;
}

}  // namespace detail

// Voice ids and the paused flag stay at their defaults, so a copy cannot stop or pause the voices
// of the source it came from.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

float AudioSource::VoiceVolume(float scale) const {
  if (mute) return 0.0f;
  // The source volume is clamped before scaling: volume 3 at scale 0.5 gives 0.5, not 1, while
  // volume 0.4 at scale 2 gives 0.8.
  return AudioDevice::ClampVolume(AudioDevice::ClampVolume(volume) * scale);
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // One flag serves this message and the missing-clip one in Play, so a source logs at most one
  // refused call.
  if (!reported_) {
    reported_ = true;
    Debug::EngineLog(std::string("AudioSource on \"") + name() + "\": " + what + " while the source is disabled or inactive");
  }
  return false;
}

void AudioSource::ApplySettings() {
  const float v = VoiceVolume(1.0f);
  const float p = AudioDevice::ClampPitch(pitch);
  // The applied values start at -1, below both clamp ranges, so the first call goes through.
  // Comparing the unscaled volume is enough, since one-shot volumes derive from the same clamped
  // value.
  if (v == appliedVolume_ && p == appliedPitch_) return;
  AudioDevice& d = AudioSystem::Device();
  if (voice_) {
    d.SetVolume(voice_, v);
    d.SetPitch(voice_, p);
  }
  for (const OneShot& s : oneShots_) {
    d.SetVolume(s.voice, VoiceVolume(s.scale));
    d.SetPitch(s.voice, p);
  }
  appliedVolume_ = v;
  appliedPitch_ = p;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    if (!reported_) {
      reported_ = true;
      Debug::EngineLog("AudioSource on \"" + name() + "\": Play without a clip");
    }
    return;
  }
  AudioEngineSystem::ApplyGlobalPause();
  ApplySettings();
  AudioDevice& d = AudioSystem::Device();
  if (voice_) d.Stop(voice_);
  // Clearing the paused flag must also resume held one-shots; otherwise Sync would take them for
  // ended and forget them while the device still holds them.
  if (paused_)
    for (const OneShot& s : oneShots_) d.Resume(s.voice);
  paused_ = false;
  voice_ = d.PlayVoice(clip, VoiceVolume(1.0f), AudioDevice::ClampPitch(pitch), loop);
  // Length and loop are kept from the start of the voice, because the public fields may change
  // while it plays.
  clipLength_ = clip->Length();
  playingLoop_ = loop;
  time_ = 0.0f;
}

void AudioSource::Stop() {
  AudioDevice& d = AudioSystem::Device();
  if (voice_) d.Stop(voice_);
  for (const OneShot& s : oneShots_) d.Stop(s.voice);
  voice_ = 0;
  oneShots_.clear();
  time_ = 0.0f;
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  AudioDevice& d = AudioSystem::Device();
  if (voice_) d.Pause(voice_);
  for (const OneShot& s : oneShots_) d.Pause(s.voice);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice& d = AudioSystem::Device();
  if (voice_) d.Resume(voice_);
  for (const OneShot& s : oneShots_) d.Resume(s.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) return;  // AudioSystem::Clip logged an unknown name
  AudioEngineSystem::ApplyGlobalPause();
  ApplySettings();
  // Negative scales give silence and non-finite ones count as 1.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  const VoiceId v = AudioSystem::Device().PlayVoice(std::move(oneShot), VoiceVolume(scale), AudioDevice::ClampPitch(pitch), false);
  // Id 0 means no voice was started, so there is nothing to track.
  if (v) oneShots_.push_back({v, scale});
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  PlayOneShot(AudioSystem::Clip(clipName), volumeScale);
}

bool AudioSource::isPlaying() const { return voice_ && !paused_ && AudioSystem::Device().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplySettings();
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  ApplySettings();
}

void AudioSource::SetMute(bool on) {
  mute = on;
  ApplySettings();
}

void AudioSource::Sync(float realSeconds) {
  AudioDevice& d = AudioSystem::Device();
  if (!paused_) {
    // Paused voices do not read as playing, so only a running source can tell an ended one.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !d.IsPlaying(s.voice); });
    if (voice_ && !d.IsPlaying(voice_)) {
      voice_ = 0;
      time_ = 0.0f;
    }
  }
  if (voice_ && !paused_ && !d.GlobalPaused() && realSeconds > 0.0f) {
    time_ += realSeconds * AudioDevice::ClampPitch(pitch);
    // A 3 s loop at 2.98 s, with pitch 2 and a 0.02 s frame, reaches 3.02 and wraps to 0.02; a
    // clip that does not loop stops at its length.
    if (clipLength_ > 0.0f) time_ = playingLoop_ ? std::fmod(time_, clipLength_) : std::min(time_, clipLength_);
  }
  ApplySettings();
}

void AudioSource::OnEnable() {
  AudioEngineSystem::Instance().Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  AudioEngineSystem::Instance().Remove(this);
}

}  // namespace eng
