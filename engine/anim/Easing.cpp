/*
 * Maps progress to an eased value, mostly through tweeny's curves, and converts between curves and
 * their names. Apply answers both ends itself, so the curve formulas see only values strictly
 * between 0 and 1. The name functions share one table indexed by the enum's value.
 */
#include "engine/anim/Easing.h"

#include <tweeny/tweeny.h>

#include <array>
#include <cmath>

namespace eng {
namespace {

// Entries stand in the order of Ease, since Name and FromName cast between index and enum; a new
// curve must take the same place in both. A missing entry would compile and leave an empty name.
constexpr std::array<std::string_view, Easing::kCount> kNames{
    "Linear",  "InQuad",  "OutQuad",   "InOutQuad", "InCubic", "OutCubic",  "InOutCubic",
    "InSine",  "OutSine", "InOutSine", "InCirc",    "OutCirc", "InOutCirc", "InBack",
    "OutBack", "OutBounce", "InExpo",  "OutExpo",
};

// Folds ASCII letters only, whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

float Easing::Apply(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    // tweeny's exponential curves stop short of 0 and 1 (2^-10); these are
    // rescaled so the ends are exact and the curve stays continuous.
    case Ease::InExpo: return (std::exp2(10.0f * (t - 1.0f)) - 0.0009765625f) / (1.0f - 0.0009765625f);
    // At t = 0.5 this is 0.96875 / 0.99902, about 0.9697; the divisor is the value reached at t =
    // 1, which makes that end 1.
    case Ease::OutExpo: return (1.0f - std::exp2(-10.0f * t)) / (1.0f - 0.0009765625f);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::string_view Easing::Name(Ease ease) {
  int i = static_cast<int>(ease);
  return (i >= 0 && i < kCount) ? kNames[static_cast<std::size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> Easing::FromName(std::string_view name) {
  // "easeOutCirc" is cut to "OutCirc"; a bare "ease" is too short to cut and matches nothing.
  if (name.size() > 4 && EqualsNoCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
  for (int i = 0; i < kCount; ++i)
    if (EqualsNoCase(name, kNames[static_cast<std::size_t>(i)])) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace eng
