#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A mono sound at 44100 Hz, samples as floats in [-1, 1]. Clips are made in
// code at start-up (see ClipSynth); a loop-friendly clip joins its end to its
// start without a click, so it can play looped.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, bool loopFriendly = false);

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  std::size_t SampleCount() const { return samples_.size(); }
  int SampleRate() const { return kSampleRate; }
  float Length() const { return static_cast<float>(samples_.size()) / kSampleRate; }  // seconds
  bool LoopFriendly() const { return loopFriendly_; }

  float Peak() const;  // largest |sample|
  float Rms() const;
  // The samples as signed 16-bit, clamped.
  std::vector<std::int16_t> ToPcm16() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  bool loopFriendly_ = false;
};

}  // namespace eng
