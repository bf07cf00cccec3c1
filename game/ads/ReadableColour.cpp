#include "game/ads/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Channel(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const glm::vec4& c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

}  // namespace

float ReadableColour::Contrast(const glm::vec4& a, const glm::vec4& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 ReadableColour::DarkenedFor(const glm::vec4& colour, const glm::vec4& against, float ratio) {
  if (Contrast(colour, against) >= ratio) return colour;
  // Luminance falls steadily as the colour is scaled towards black: halve the step to the least darkening that holds.
  float lo = 0.f, hi = 1.f;  // scale kept: hi always reaches the ratio (black does against any light colour)
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    const glm::vec4 c{glm::vec3(colour) * (1.f - mid), colour.a};
    (Contrast(c, against) >= ratio ? hi : lo) = mid;
  }
  return {glm::vec3(colour) * (1.f - hi), colour.a};
}

}  // namespace game
