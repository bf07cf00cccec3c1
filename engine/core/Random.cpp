/*
 * Draws every number from one generator with a fixed starting seed, so the same calls in the same
 * order repeat their results.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 g(0x5eedULL);
  return g;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Gen().seed(seed); }

// Range(0, 3) gives 0, 1 or 2; an empty range returns without advancing the generator.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
  return static_cast<int>(d(Gen()));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 bits of randomness mapped onto [0, 1] inclusive.
  const float u = static_cast<float>(Gen()() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace eng
