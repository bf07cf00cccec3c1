#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

// Number and text formatting that reproduces the strings the game shows.
//
// The rules follow the invariant-culture behaviour of the runtime the game's
// texts were designed with:
// - Plain ("{0}"): the shortest string that reads back as the same value
//   (float: single precision, double: double precision), no separators, no
//   trailing ".0". Exponent form only when the decimal exponent is >= 15
//   ("1E+15") or below -5 ("1E-05"). Negative zero prints "-0", NaN "NaN",
//   infinities "Infinity" / "-Infinity".
// - Custom patterns ("{0:0}", "{0:00}", "{0:0.0}", "{0:#,0}", "{0:0%}"):
//   the value is first reduced to 15 significant digits (7 for a float),
//   then rounded half away from zero at the last shown place. A negative
//   value that rounds to zero keeps its sign ("-0"), as the runtime does.
// - RoundHalfEven: banker's rounding, used for percentages.
class Format {
 public:
  // One argument of Apply. Integers of every width become `long long`.
  using Value = std::variant<long long, unsigned long long, float, double, bool, std::string>;

  template <std::integral I>
  static std::string Plain(I v) {
    if constexpr (std::is_same_v<I, bool>) return v ? "True" : "False";
    else if constexpr (std::is_signed_v<I>) return std::to_string(static_cast<long long>(v));
    else return std::to_string(static_cast<unsigned long long>(v));
  }
  static std::string Plain(float v);
  static std::string Plain(double v);

  // "{0:0}": rounded to a whole number, halves away from zero (2.5 -> "3").
  static std::string Whole(double v);
  static std::string Whole(float v);
  static std::string Whole(int v);

  // Banker's rounding to a whole number: 12.5 -> 12, 13.5 -> 14, -2.5 -> -2.
  static double RoundHalfEven(double v);

  // fraction*100 (computed in single precision), rounded half to even, then
  // "%": 0.5f -> "50%", 0.125f -> "12%".
  static std::string Percent(float fraction);

  // "{0:00}": at least two digits, 5 -> "05", -5 -> "-05", 123 -> "123".
  static std::string TwoDigits(int v);

  // Formats one value with a custom numeric pattern such as "0", "00",
  // "0.0", "0.##", "#,0" or "0%". Quoted text ('...' or "...") and
  // backslash-escaped characters are copied literally.
  static std::string Custom(long long v, std::string_view pattern);
  static std::string Custom(double v, std::string_view pattern);
  static std::string Custom(float v, std::string_view pattern);

  // Composite formatting: "{index[,alignment][:format]}" items replaced by
  // the arguments, "{{" and "}}" are literal braces. Format strings are
  // custom patterns, or the standard letters F/N/D/P (with an optional
  // precision) and G/R (plain). Strings and bools ignore the format.
  // A malformed item or a missing argument is reported once on the engine
  // log and copied to the output as written.
  template <typename... Args>
  static std::string Apply(std::string_view pattern, const Args&... args) {
    const Value values[] = {ToValue(args)..., Value(std::string())};
    return ApplyValues(pattern, values, sizeof...(Args));
  }
  static std::string ApplyValues(std::string_view pattern, const Value* values, std::size_t count);
  static std::string ApplyValues(std::string_view pattern, const std::vector<Value>& values) {
    return ApplyValues(pattern, values.data(), values.size());
  }

  // One value formatted with one item's format string (the part after ':').
  static std::string FormatValue(const Value& v, std::string_view format);

 private:
  template <typename T>
  static Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return Value(v);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return Value(static_cast<long long>(v));
    else if constexpr (std::is_integral_v<T>) return Value(static_cast<unsigned long long>(v));
    else if constexpr (std::is_enum_v<T>) return Value(static_cast<long long>(v));
    else if constexpr (std::is_same_v<T, float>) return Value(v);
    else if constexpr (std::is_floating_point_v<T>) return Value(static_cast<double>(v));
    else if constexpr (std::is_same_v<T, Value>) return v;
    else return Value(std::string(v));
  }
};

}  // namespace eng
