#pragma once
#include <cstdint>

namespace eng {

// The engine's one random source. Seedable so tests and scenarios repeat.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Integers: min inclusive, max exclusive (min when max <= min).
  static int Range(int min, int max);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  // In [0, 1], both inclusive.
  static float value();
};

}  // namespace eng
