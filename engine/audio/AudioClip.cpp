/*
 * Holds a clip's samples and measures or converts them on request, computing the result afresh on
 * each call.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, bool loopFriendly)
    : name_(std::move(name)), samples_(std::move(samples)), loopFriendly_(loopFriendly) {}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0.0f;
  // Summed in double so that long clips do not lose small squares to rounding.
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  std::vector<std::int16_t> out(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    float s = std::clamp(samples_[i], -1.0f, 1.0f);
    // -1 becomes -32767 and 1 becomes 32767, so the scale is symmetric and -32768 does not occur.
    out[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  return out;
}

}  // namespace eng
