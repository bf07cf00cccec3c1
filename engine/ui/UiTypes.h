#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

// Small value types shared by the UI components, and how their fields read
// and write through reflection.
//
// Canvas units: the reference canvas is 1920 x 1080 units, origin at the
// bottom-left corner, y up (window pixels have their origin top-left, y down;
// the UI system converts).

namespace eng {

// An axis-aligned rectangle in canvas units: (x, y) is the bottom-left corner.
struct UiRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool empty() const { return !(width > 0.f) || !(height > 0.f); }
  // Half-open on the max edges, so two rects that touch never both contain a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  UiRect Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  bool operator==(const UiRect&) const = default;
};

// Space kept free inside a layout group's rect, in canvas units.
struct UiPadding {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const UiPadding&) const = default;
};

// A float that always holds a value in 0..1 (a fill amount). NaN reads as 0.
struct Fraction {
  Fraction() = default;
  Fraction(float v) : value_(Clamp(v)) {}  // NOLINT: assigning a plain float is the point
  Fraction& operator=(float v) {
    value_ = Clamp(v);
    return *this;
  }
  operator float() const { return value_; }

 private:
  static float Clamp(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
  float value_ = 1.f;
};

// Where text sits in its rect, or where a layout group packs its children.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 = left, 0.5 = centre, 1 = right.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 = bottom, 0.5 = middle, 1 = top.
inline float AnchorY(TextAnchor a) { return 1.f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

namespace detail {
// A colour from a reflected value: a list of 3 or 4 numbers (0..1), a vector
// (alpha 1), or a colour name / "#rrggbb[aa]" string.
bool ColorFromValue(const Value& v, glm::vec4& out);
bool Vec2FromValue(const Value& v, glm::vec2& out);
}  // namespace detail

// glm::vec2 reads as a vector with z = 0; it takes a vector or a list of two numbers.
template <>
struct FieldTraits<glm::vec2> {
  static constexpr bool supported = true;
  static Value Get(const glm::vec2& f) { return Value(glm::vec3(f, 0.f)); }
  static bool Set(glm::vec2& f, const Value& v) { return detail::Vec2FromValue(v, f); }
};

// Colours (RGBA, 0..1) read as a list of four numbers.
template <>
struct FieldTraits<glm::vec4> {
  static constexpr bool supported = true;
  static Value Get(const glm::vec4& f) { return Value(Value::List{Value(f.r), Value(f.g), Value(f.b), Value(f.a)}); }
  static bool Set(glm::vec4& f, const Value& v) { return detail::ColorFromValue(v, f); }
};

template <>
struct FieldTraits<Fraction> {
  static constexpr bool supported = true;
  static Value Get(const Fraction& f) { return Value(static_cast<float>(f)); }
  static bool Set(Fraction& f, const Value& v) {
    f = v.AsFloat();
    return true;
  }
};

// Padding reads as [left, right, top, bottom]; a single number pads all four sides.
template <>
struct FieldTraits<UiPadding> {
  static constexpr bool supported = true;
  static Value Get(const UiPadding& p) {
    return Value(Value::List{Value(p.left), Value(p.right), Value(p.top), Value(p.bottom)});
  }
  static bool Set(UiPadding& p, const Value& v) {
    if (v.IsNumber()) {
      p.left = p.right = p.top = p.bottom = v.AsFloat();
      return true;
    }
    if (!v.IsList() || v.AsList().size() != 4) return false;
    const auto& l = v.AsList();
    p = {l[0].AsFloat(), l[1].AsFloat(), l[2].AsFloat(), l[3].AsFloat()};
    return true;
  }
};

}  // namespace eng
