#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The standard easing curves, by name.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  OutBounce,
  InExpo,
  OutExpo,
};

class Easing {
 public:
  static constexpr int kCount = static_cast<int>(Ease::OutExpo) + 1;

  // Eased progress for t in [0, 1] (t outside is clamped). Every curve gives
  // exactly 0 at t = 0 and 1 at t = 1; the Back curves overshoot in between.
  static float Apply(Ease ease, float t);

  static std::string_view Name(Ease ease);
  // "OutCirc", "outCirc", "easeOutCirc" and "EaseOutCirc" all name Ease::OutCirc.
  static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace eng
