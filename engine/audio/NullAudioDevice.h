#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// One thing that happened on the headless device.
struct AudioRecord {
  enum class Kind { Play, Volume, Pitch, Stop, Pause, Resume, GlobalPause, GlobalResume };
  Kind kind = Kind::Play;
  VoiceId voice = 0;
  std::string clip;     // the voice's clip name (empty for the global pause)
  float volume = 0.0f;  // the voice's volume after the event
  float pitch = 1.0f;   // the voice's pitch after the event
  bool loop = false;
  double time = 0.0;    // from the clock callback
};

// The headless device: plays nothing, records everything. A voice lasts as
// long as its clip would at its pitch, measured on the clock callback (with
// no clock, time stands at 0 and one-shots never end). Volume and pitch
// changes are recorded only when they change the value, so a per-frame
// SetVolume with the same value leaves one record. A change also folds into
// the voice's previous record of the same kind when only volume and pitch
// changes came after that one: a volume that follows the revs every frame
// keeps one record (its latest value and time) instead of one a frame.
// Records keep their places, so an index into Records() stays valid until
// TrimRecords drops old ones.
class NullAudioDevice : public AudioDevice {
 public:
  NullAudioDevice();

  // Where record times and voice lifetimes come from (seconds).
  void SetClock(std::function<double()> clock);

  VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGlobalPause(bool paused) override;
  bool GlobalPaused() const override { return globalPause_; }
  void StopAll() override;
  const char* BackendName() const override { return "null"; }

  const std::vector<AudioRecord>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  // Caps the list: above `max` records, drops the oldest ones other than
  // plays (then the oldest plays, if plays alone are too many) down to three
  // quarters of `max`, so trimming happens rarely. DroppedRecords() counts
  // every record removed so far: index + DroppedRecords() is a position that
  // survives trims.
  void TrimRecords(std::size_t max);
  std::size_t DroppedRecords() const { return dropped_; }
  // The last play of a clip, or null.
  const AudioRecord* LastPlay(const std::string& clip) const;
  int PlayCount(const std::string& clip) const;
  // A live voice's current volume / pitch (0 / 1 when it has ended).
  float VoiceVolume(VoiceId voice) const;
  float VoicePitch(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::string clip;
    double length = 0.0;  // clip seconds at pitch 1
    float volume = 1.0f, pitch = 1.0f;
    bool loop = false, paused = false;
    double played = 0.0;  // clip seconds played before `since`
    double since = 0.0;   // clock time of the last fold of `played`
  };
  double Now() const;
  bool Running(const Voice& v) const { return !v.paused && !globalPause_; }
  // Brings `played` up to now (before any change of pitch or pause state).
  void Fold(Voice& v, double now);
  bool Ended(const Voice& v, double now) const;
  Voice* Live(VoiceId voice);
  const Voice* Live(VoiceId voice) const;
  void Record(AudioRecord::Kind kind, const Voice* v);
  void Prune(double now);

  std::function<double()> clock_;
  VoiceId nextId_ = 1;
  bool globalPause_ = false;
  std::vector<Voice> voices_;
  std::vector<AudioRecord> records_;
  std::size_t dropped_ = 0;
};

}  // namespace eng
