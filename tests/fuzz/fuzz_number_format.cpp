// Number formatting: any value with any pattern or composite format string
// gives text, never a crash; plain numbers read back as the same value; whole
// numbers and banker's rounding land within half a unit.
#include <charconv>
#include <cmath>
#include <limits>

#include "FuzzCheck.h"
#include "engine/core/Format.h"

namespace {

using eng::Format;

template <typename F>
void CheckPlain(F v) {
  const std::string s = Format::Plain(v);
  if (!std::isfinite(v)) {
    FUZZ_CHECK(s == (std::isnan(v) ? "NaN" : v < 0 ? "-Infinity" : "Infinity"), s);
    return;
  }
  F back = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), back);
  FUZZ_CHECK(r.ec == std::errc() && r.ptr == s.data() + s.size(), "does not read back: " + s);
  FUZZ_CHECK(back == v && std::signbit(back) == std::signbit(v), "reads back as another value: " + s);
  FUZZ_CHECK(s.find(".0E") == std::string::npos && (s.size() < 2 || s.substr(s.size() - 2) != ".0"),
             "trailing zero in: " + s);
}

void CheckWhole(double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) return;
  const std::string s = Format::Whole(v);
  long long back = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), back);
  FUZZ_CHECK(r.ec == std::errc() && r.ptr == s.data() + s.size(), "not a whole number: " + s);
  // Half a unit, plus what keeping 15 significant digits may move.
  FUZZ_CHECK(std::fabs(static_cast<double>(back) - v) <= 0.5 + std::fabs(v) * 1e-14 + 1e-15,
             "rounded too far: " + s);
  const double even = Format::RoundHalfEven(v);
  FUZZ_CHECK(even == std::floor(even) && std::fabs(even - v) <= 0.5, "half-even rounded too far");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(data, size);
  const std::uint8_t kind = in.Byte();
  const double d = in.Raw<double>();
  const float f = in.Raw<float>();
  const long long i = in.Raw<long long>();
  const std::string_view pattern = in.Rest();

  CheckPlain(d);
  CheckPlain(f);
  CheckWhole(d);
  CheckWhole(static_cast<double>(f));
  Format::Percent(f);
  Format::TwoDigits(static_cast<int>(i));

  // The pattern as a custom numeric format of each kind of number...
  Format::Custom(i, pattern);
  Format::Custom(d, pattern);
  Format::Custom(f, pattern);
  // ...as one item's format string...
  const Format::Value values[] = {i, static_cast<unsigned long long>(i), f, d, (kind & 1) != 0, std::string(pattern)};
  Format::FormatValue(values[kind % std::size(values)], pattern);
  // ...and as a composite format string over a few arguments.
  const std::size_t count = kind % (std::size(values) + 1);
  const std::string out = Format::ApplyValues(pattern, values, count);
  FUZZ_CHECK(pattern.find_first_of("{}") != std::string_view::npos || out == pattern,
             "text without items changed: " + std::string(pattern));

  fuzz::ForgetLog();
  return 0;
}
