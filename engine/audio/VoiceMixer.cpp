/*
 * Mixes mono clips into interleaved stereo blocks, walking each clip with a fractional sample
 * position. The setters store only targets and flags; Mix then moves each voice towards them over
 * a block and erases those that have finished or been stopped. A stopping voice can no longer be
 * found by id but stays listed until it has faded. Nothing here locks, so callers on different
 * threads must take turns.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kStopFadeSeconds = 0.006f;
}

VoiceMixer::VoiceMixer(int outputRate, int maxVoices)
    : outputRate_(outputRate > 0 ? outputRate : AudioClip::kSampleRate), maxVoices_(std::max(1, maxVoices)) {}

VoiceId VoiceMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  // MixVoice depends on this: with no samples, its last index would wrap around.
  if (!clip || clip->SampleCount() == 0) return 0;
  if (static_cast<int>(voices_.size()) >= maxVoices_) {
    // New voices go at the back, so this finds the oldest one-shot. Loops are spared unless every
    // voice loops; the victim is cut without a fade.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (victim == voices_.end()) victim = voices_.begin();
    voices_.erase(victim);
  }
  Voice v;
  v.id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  v.clip = std::move(clip);
  v.volume = v.targetVolume = AudioDevice::ClampVolume(volume);
  v.pitch = v.targetPitch = AudioDevice::ClampPitch(pitch);
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice && !v.stopping) return &v;
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice && !v.stopping) return &v;
  return nullptr;
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->targetVolume = AudioDevice::ClampVolume(volume);
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->targetPitch = AudioDevice::ClampPitch(pitch);
}

void VoiceMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->stopping = true;
    // Mix skips paused voices, so a paused one would otherwise never fade out and be erased.
    v->paused = false;
  }
}

void VoiceMixer::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void VoiceMixer::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

void VoiceMixer::StopAll() {
  for (Voice& v : voices_) {
    v.stopping = true;
    v.paused = false;
  }
}

// Returns false when the voice is to be erased.
bool VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& data = v.clip->Samples();
  const double n = static_cast<double>(data.size());
  const std::size_t last = data.size() - 1;
  // A 22050 Hz clip on a 44100 Hz output advances 0.5 samples a frame at pitch 1.
  const double rate = static_cast<double>(v.clip->SampleRate()) / outputRate_;

  // Glide volume and pitch across this block; a stopping voice fades to 0
  // within a few milliseconds.
  float vol = v.fresh ? v.targetVolume : v.volume;
  float volEnd = v.targetVolume;
  int rampFrames = frames;
  if (v.stopping) {
    volEnd = 0.0f;
    // At 44.1 kHz the fade takes 264 frames. A shorter block squeezes it into its own length, so
    // one call always completes it.
    rampFrames = std::min(frames, std::max(1, static_cast<int>(kStopFadeSeconds * outputRate_)));
  }
  const float dVol = (volEnd - vol) / static_cast<float>(rampFrames);
  double step = (v.fresh ? v.targetPitch : v.pitch) * rate;
  const double stepEnd = v.targetPitch * rate;
  const double dStep = (stepEnd - step) / frames;
  v.fresh = false;

  double pos = v.position;
  bool alive = true;
  const int count = v.stopping ? rampFrames : frames;
  for (int f = 0; f < count; ++f) {
    if (pos >= n) {
      if (!v.loop) {
        alive = false;
        break;
      }
      // fmod instead of one subtraction, as a step can be longer than a short clip. The fraction
      // is kept, so the loop stays in time.
      pos = std::fmod(pos, n);
    }
    const std::size_t i = static_cast<std::size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    const float s0 = data[i];
    // After the last sample a loop blends into its first one and a one-shot into silence.
    const float s1 = i < last ? data[i + 1] : (v.loop ? data[0] : 0.0f);
    const float s = (s0 + (s1 - s0) * frac) * vol;
    out[2 * f] += s;
    out[2 * f + 1] += s;
    pos += step;
    step += dStep;
    if (f < rampFrames) vol += dVol;
  }
  v.position = pos;
  // Stores the exact targets, so rounding from the per-frame additions does not build up across
  // blocks.
  v.volume = volEnd;
  v.pitch = v.targetPitch;
  if (v.stopping) return false;
  if (!v.loop && v.position >= n) return false;
  return alive;
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
  if (frames <= 0 || globalPause_) return;
  for (std::size_t k = 0; k < voices_.size();) {
    Voice& v = voices_[k];
    if (v.paused) {
      ++k;
      continue;
    }
    // After an erase the next voice slides into slot k, so k stays put.
    if (MixVoice(v, out, frames)) ++k;
    else voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// Levels up to 0.8 pass unchanged and louder ones bend smoothly towards 1: 1.2 becomes about
// 0.993, or 32531. The result cannot exceed 32767, so the cast does not overflow.
void VoiceMixer::ToPcm16(const float* in, std::int16_t* out, int samples) {
  constexpr float knee = 0.8f, room = 1.0f - knee;
  for (int i = 0; i < samples; ++i) {
    float x = in[i];
    // A NaN would pass through the knee, and lrint has no defined result for it.
    if (!std::isfinite(x)) x = 0.0f;
    float a = std::fabs(x);
    if (a > knee) a = knee + room * std::tanh((a - knee) / room);
    out[i] = static_cast<std::int16_t>(std::lrint(std::copysign(a, x) * 32767.0f));
  }
}

}  // namespace eng
