#include "game/world/WorldSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

std::shared_ptr<const eng::AudioClip> WorldSounds::Thud() {
  static const std::shared_ptr<const eng::AudioClip> clip = [] {
    constexpr int kRate = eng::AudioClip::kSampleRate;
    constexpr float kSeconds = 0.35f;
    constexpr float kTwoPi = 6.2831853f;
    const int n = static_cast<int>(kSeconds * kRate);
    std::vector<float> s(static_cast<std::size_t>(n));
    std::uint32_t noise = 0x9E3779B9u;
    float phase = 0.f, lowNoise = 0.f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // A body note falling from 110 Hz to 45 Hz, a dull knock of filtered
      // noise at the start, both dying away fast.
      const float pitch = 45.f + 65.f * std::exp(-t * 18.f);
      phase += kTwoPi * pitch / kRate;
      noise = noise * 1664525u + 1013904223u;
      const float white = static_cast<float>(noise >> 8) / 8388608.f - 1.f;
      lowNoise += (white - lowNoise) * 0.08f;
      const float body = std::sin(phase) * std::exp(-t * 11.f);
      const float knock = lowNoise * 2.2f * std::exp(-t * 45.f);
      const float attack = std::min(1.f, t * 400.f);  // no click at the start
      s[static_cast<std::size_t>(i)] = std::clamp((0.8f * body + knock) * attack, -1.f, 1.f);
    }
    return std::make_shared<const eng::AudioClip>("Thud", std::move(s));
  }();
  return clip;
}

}  // namespace game
