/*
 * Simulates playback by arithmetic and logs what was asked for. Each voice holds the clip seconds
 * it had played at its last fold and the clock time of that fold; the rest is worked out from the
 * clock when needed. Calls on one voice look it up through Live, which treats a finished one-shot
 * as absent, so voices_ may still hold ended voices until PlayVoice prunes them. Changes to pitch
 * or pause state fold first, because Fold reads the old state, and are recorded afterwards.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace eng {

NullAudioDevice::NullAudioDevice() = default;

// Folds on the old clock, then restarts every voice on the new one, as the two need not share a
// zero. A voice 2 s into its clip stays at 2 s even if the new clock reads 500.
void NullAudioDevice::SetClock(std::function<double()> clock) {
  const double before = Now();
  for (Voice& v : voices_) Fold(v, before);
  clock_ = std::move(clock);
  const double now = Now();
  for (Voice& v : voices_) v.since = now;
}

double NullAudioDevice::Now() const { return clock_ ? clock_() : 0.0; }

// At pitch 2, going from 3 s to 4.5 s adds 3 clip seconds. `since` moves even while the voice is
// paused, which is what leaves the paused time out; a clock that steps back adds nothing.
void NullAudioDevice::Fold(Voice& v, double now) {
  if (Running(v) && now > v.since) v.played += (now - v.since) * v.pitch;
  v.since = now;
}

// Does the sum of Fold without storing it, so const lookups can use it. A 1 s clip at pitch 2 ends
// after 0.5 s of clock time.
bool NullAudioDevice::Ended(const Voice& v, double now) const {
  if (v.loop) return false;
  double played = v.played;
  if (Running(v) && now > v.since) played += (now - v.since) * v.pitch;
  return played >= v.length;
}

// The pointer goes into voices_, so it is good only until a voice is added or erased.
NullAudioDevice::Voice* NullAudioDevice::Live(VoiceId voice) {
  const double now = Now();
  for (Voice& v : voices_)
    if (v.id == voice) return Ended(v, now) ? nullptr : &v;
  return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Live(VoiceId voice) const {
  const double now = Now();
  for (const Voice& v : voices_)
    if (v.id == voice) return Ended(v, now) ? nullptr : &v;
  return nullptr;
}

void NullAudioDevice::Record(AudioRecord::Kind kind, const Voice* v) {
  AudioRecord r;
  r.kind = kind;
  r.time = Now();
  if (v) {
    r.voice = v->id;
    r.clip = v->clip;
    r.volume = v->volume;
    r.pitch = v->pitch;
    r.loop = v->loop;
    if (kind == AudioRecord::Kind::Volume || kind == AudioRecord::Kind::Pitch) {
      // Fold into this voice's last change of the same kind while only changes
      // follow it; the run of changes is at most two per live voice long.
      for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        // Any other event ends the search, so a volume change after a Pause gets its own record
        // instead of rewriting one from before it.
        if (it->kind != AudioRecord::Kind::Volume && it->kind != AudioRecord::Kind::Pitch) break;
        if (it->voice == r.voice && it->kind == kind) {
          *it = std::move(r);
          return;
        }
      }
    }
  }
  records_.push_back(std::move(r));
}

void NullAudioDevice::TrimRecords(std::size_t max) {
  if (records_.size() <= max) return;
  // With `max` 100 and 101 records, the target is 75 and 26 must go.
  const std::size_t target = max - max / 4;
  std::size_t excess = records_.size() - target;
  // Oldest non-plays first.
  std::vector<AudioRecord> kept;
  kept.reserve(target);
  for (AudioRecord& r : records_) {
    if (excess > 0 && r.kind != AudioRecord::Kind::Play) {
      --excess;
      continue;
    }
    kept.push_back(std::move(r));
  }
  // Still too many: the oldest plays go too.
  const std::size_t drop = std::min(excess, kept.size());
  kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(drop));
  // Must come before the assignment: moving records out left records_ at its old size.
  dropped_ += records_.size() - kept.size();
  records_ = std::move(kept);
}

void NullAudioDevice::Prune(double now) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return Ended(v, now); }),
                voices_.end());
}

VoiceId NullAudioDevice::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  if (!clip) return 0;
  const double now = Now();
  Prune(now);
  Voice v;
  v.id = nextId_++;
  // 0 is what PlayVoice returns for a null clip, so it is never given to a voice.
  if (nextId_ == 0) nextId_ = 1;
  v.clip = clip->Name();
  v.length = clip->Length();
  v.volume = ClampVolume(volume);
  v.pitch = ClampPitch(pitch);
  v.loop = loop;
  v.since = now;
  voices_.push_back(v);
  Record(AudioRecord::Kind::Play, &voices_.back());
  return v.id;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice* v = Live(voice);
  if (!v) return;
  const float clamped = ClampVolume(volume);
  // Compared after clamping, so different requests that clamp to the current value count as no
  // change.
  if (clamped == v->volume) return;
  v->volume = clamped;
  Record(AudioRecord::Kind::Volume, v);
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
  Voice* v = Live(voice);
  if (!v) return;
  const float clamped = ClampPitch(pitch);
  if (clamped == v->pitch) return;
  // Time up to here must count at the old pitch; without the fold it would be rescaled by the new
  // one.
  Fold(*v, Now());
  v->pitch = clamped;
  Record(AudioRecord::Kind::Pitch, v);
}

void NullAudioDevice::Stop(VoiceId voice) {
  Voice* v = Live(voice);
  if (!v) return;
  Record(AudioRecord::Kind::Stop, v);
  // Copied because remove_if shifts voices, after which `v` may point at a different one.
  const VoiceId id = v->id;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& x) { return x.id == id; }),
                voices_.end());
}

void NullAudioDevice::Pause(VoiceId voice) {
  Voice* v = Live(voice);
  if (!v || v->paused) return;
  Fold(*v, Now());
  v->paused = true;
  Record(AudioRecord::Kind::Pause, v);
}

void NullAudioDevice::Resume(VoiceId voice) {
  Voice* v = Live(voice);
  if (!v || !v->paused) return;
  Fold(*v, Now());
  v->paused = false;
  Record(AudioRecord::Kind::Resume, v);
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v && !v->paused;
}

void NullAudioDevice::SetGlobalPause(bool paused) {
  if (paused == globalPause_) return;
  const double now = Now();
  // Running reads globalPause_, so this has to happen before the flag flips: pausing banks the
  // time played, resuming discards the paused span.
  for (Voice& v : voices_) Fold(v, now);
  globalPause_ = paused;
  Record(paused ? AudioRecord::Kind::GlobalPause : AudioRecord::Kind::GlobalResume, nullptr);
}

void NullAudioDevice::StopAll() {
  const double now = Now();
  for (const Voice& v : voices_)
    if (!Ended(v, now)) Record(AudioRecord::Kind::Stop, &v);
  voices_.clear();
}

const AudioRecord* NullAudioDevice::LastPlay(const std::string& clip) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->kind == AudioRecord::Kind::Play && it->clip == clip) return &*it;
  return nullptr;
}

// Counts only plays still in the list, so trimming or clearing records can lower it.
int NullAudioDevice::PlayCount(const std::string& clip) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const AudioRecord& r) {
    return r.kind == AudioRecord::Kind::Play && r.clip == clip;
  }));
}

float NullAudioDevice::VoiceVolume(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v ? v->volume : 0.0f;
}

float NullAudioDevice::VoicePitch(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v ? v->pitch : 1.0f;
}

}  // namespace eng
