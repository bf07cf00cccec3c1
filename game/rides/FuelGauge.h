#pragma once
#include <string>

namespace game {

// The fuel gauge's arithmetic: a 150-unit tank, one unit every 4 s of
// driving (600 s a tank), the fill shown as a whole percentage and the
// low-fuel warning at 30 % or less. The fill is single precision and the
// warning compares it in double precision, so 45 units (a float just above
// 0.3) do not warn yet while 44 do.
struct FuelGauge {
  static constexpr int kCapacity = 150;
  static constexpr int kUnitsPerTick = 1;
  static constexpr float kTickSeconds = 4.f;
  static constexpr double kLowFill = 0.3;

  static float Fill(int remaining, int capacity = kCapacity);
  // "{0:0}" of fill × 100.
  static std::string Text(float fill);
  static bool Low(float fill) { return static_cast<double>(fill) <= kLowFill; }
  static bool Empty(float fill) { return fill <= 0.f; }
};

}  // namespace game
