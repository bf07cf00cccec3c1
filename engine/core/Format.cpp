/*
 * Turns numbers into text and fills {index,alignment:format} items in a pattern. Floating-point
 * values, and integers that need a pattern, are first reduced to decimal digits plus a scale, so
 * rounding and layout work on decimal text instead of binary fractions. Plain lays out the
 * shortest round-trip digits through General, while Custom limits the digits and uses
 * CustomLayout. FormatValue chooses between them once StandardToCustom has translated a letter
 * format, and ApplyValues calls it for each valid item. Malformed or unsupported input is logged
 * and still yields text.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"

namespace eng {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale, digits without
// trailing zeros; no digits means zero.
struct Digits {
  std::string d;
  // Places the decimal point relative to the first digit: 12.5 is "125" with scale 2, and 0.05 is
  // "5" with scale -1.
  int scale = 0;
  bool negative = false;
};

// Parses "d.ddde+XX" (as printed by to_chars / printf in scientific form).
Digits FromScientific(const char* s, const char* end, bool negative) {
  Digits n;
  n.negative = negative;
  const char* p = s;
  int intDigits = 0;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') continue;
    if (*p < '0' || *p > '9') continue;
    n.d.push_back(*p);
    // Only the first character can be the integer digit, so callers pass text without a sign.
    // "1.25e+01" gives digits "125" and scale 1 + 1 = 2, which is 0.125 x 10^2.
    if (p == s) ++intDigits;
  }
  int exp = 0;
  if (p < end) {  // the buffer is not NUL-terminated: read the exponent within bounds
    const char* e = p + 1;
    bool negExp = e < end && *e == '-';
    // from_chars does not accept a leading plus, so the sign is skipped here and applied
    // afterwards.
    if (e < end && (*e == '+' || *e == '-')) ++e;
    std::from_chars(e, end, exp);
    if (negExp) exp = -exp;
  }
  n.scale = exp + intDigits;
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  std::size_t lead = 0;
  while (lead < n.d.size() && n.d[lead] == '0') ++lead;  // only for an all-zero value
  // Zero has lost its digits by now but still has a scale of 1 from "0e+00"; the reset gives zero
  // a single form.
  if (lead == n.d.size()) {
    n.d.clear();
    n.scale = 0;
  }
  return n;
}

template <typename F>
Digits Shortest(F v) {
  char buf[64];
  // The overload for F matters: a float 0.1 yields the single digit 1, where widening it to double
  // first would expose its binary error. The sign travels separately, so negative zero keeps it.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

Digits Significant(double v, int digits) {
  char buf[64];
  // The %e form prints one digit before the point, so the precision is one less than the number of
  // significant digits.
  int len = std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
  return FromScientific(buf, buf + len, std::signbit(v));
}

Digits FromInteger(unsigned long long magnitude, bool negative) {
  Digits n;
  n.negative = negative;
  if (magnitude == 0) return n;
  n.d = std::to_string(magnitude);
  // The scale is taken before trailing zeros are stripped: 1200 becomes "12" with scale 4.
  n.scale = static_cast<int>(n.d.size());
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  return n;
}

// Keeps `pos` digits (counted from the first one), rounding half away from
// zero on the decimal digits.
void RoundAt(Digits& n, int pos) {
  int len = static_cast<int>(n.d.size());
  if (pos >= len) return;
  int i = pos < 0 ? 0 : pos;
  // A carry runs left over nines: "1996" cut to 3 digits becomes "2" with its scale unchanged. If
  // all kept digits are nines, as in "996" cut to 2, the result is "1" with the scale one higher,
  // so 9.96 becomes 10. A negative position lies beyond a rounding digit, so the value drops to
  // zero.
  if (pos >= 0 && n.d[i] >= '5') {
    while (i > 0 && n.d[i - 1] == '9') --i;
    if (i > 0) {
      n.d[i - 1]++;
    } else {
      n.scale++;
      n.d = "1";
      i = 1;
    }
  } else {
    while (i > 0 && n.d[i - 1] == '0') --i;
  }
  n.d.resize(i);
  if (n.d.empty()) n.scale = 0;
}

// Null means the value is finite, so callers use the result as both test and text.
const char* NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  return nullptr;
}

void AppendExponent(std::string& out, int exp) {
  out.push_back('E');
  out.push_back(exp < 0 ? '-' : '+');
  int a = exp < 0 ? -exp : exp;
  // The exponent has at least two digits, as in "1E-05" and "1E+20".
  if (a < 10) out.push_back('0');
  out += std::to_string(a);
}

// The runtime's general layout for a shortest round-trip string.
std::string General(const Digits& n) {
  std::string out;
  if (n.negative) out.push_back('-');
  if (n.d.empty()) {
    out.push_back('0');
    return out;
  }
  // Positional layout covers scales from -3 up to 15, or up to the digit count if that is larger.
  // So 0.0001 (scale -3) stays positional, while 0.00001 (scale -4) becomes "1E-05" and 10^15
  // (scale 16) becomes "1E+15".
  const int maxDigits = std::max(static_cast<int>(n.d.size()), 15);
  int digPos = n.scale;
  bool scientific = false;
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  std::size_t k = 0;
  if (digPos > 0) {
    // Zeros stripped from the digits come back here: "12" with scale 4 prints 1200.
    for (; digPos > 0; --digPos) out.push_back(k < n.d.size() ? n.d[k++] : '0');
  } else {
    out.push_back('0');
  }
  if (k < n.d.size() || digPos < 0) {
    out.push_back('.');
    for (; digPos < 0; ++digPos) out.push_back('0');
    while (k < n.d.size()) out.push_back(n.d[k++]);
  }
  if (scientific) AppendExponent(out, n.scale - 1);
  return out;
}

// Custom numeric pattern ("0", "00", "0.0", "#,0", "0.##", "0%", with quoted
// literals) laid out the way the runtime does for one section.
std::string CustomLayout(Digits n, std::string_view fmt) {
  // The first pass only measures the pattern. Positions count placeholders, not characters:
  // decimalPos is how many stand before the point, firstDigit is the index of the first '0', and
  // lastDigit is one past the last '0'. For "#,0.0#" they are 2, 1 and 3.
  int digitCount = 0, decimalPos = -1, firstDigit = 0x7fffffff, lastDigit = 0;
  int scaleAdjust = 0, thousandPos = -1, thousandCount = 0;
  bool thousandSeps = false;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    char ch = fmt[i];
    switch (ch) {
      case '#': ++digitCount; break;
      case '0':
        if (firstDigit == 0x7fffffff) firstDigit = digitCount;
        ++digitCount;
        lastDigit = digitCount;
        break;
      case '.':
        if (decimalPos < 0) decimalPos = digitCount;
        break;
      case ',':
        // A comma counts only after a placeholder and before the point. Adjacent commas add up, so
        // "0,," divides by a million, whereas a comma followed by more integer placeholders, as in
        // "#,0", turns on grouping.
        if (digitCount > 0 && decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == digitCount) {
              ++thousandCount;
              break;
            }
            thousandSeps = true;
          }
          thousandPos = digitCount;
          thousandCount = 1;
        }
        break;
      // Raises the scale by two, a factor of 100; the sign itself is printed as a literal by the
      // second pass, so 0.25 under "0%" gives "25%".
      case '%': scaleAdjust += 2; break;
      case '\'':
      case '"':
        // Both passes must skip quoted text alike, or placeholders inside it would shift the
        // positions.
        ++i;
        while (i < fmt.size() && fmt[i] != ch) ++i;
        break;
      case '\\':
        if (i + 1 < fmt.size()) ++i;
        break;
      default: break;
    }
  }
  if (decimalPos < 0) decimalPos = digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;  // "0," divides by 1000
    else thousandSeps = true;
  }
  if (!n.d.empty()) {
    n.scale += scaleAdjust;
    // Keeps the integer digits plus the pattern's decimals. For 12.345 under "0.00" the position
    // is 2 + 3 - 1 = 4, giving "1235", shown as 12.35.
    RoundAt(n, n.scale + digitCount - decimalPos);
  }

  const int len = static_cast<int>(n.d.size());
  const int intLen = n.d.empty() ? 0 : std::max(n.scale, 0);
  const int minInt = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  // Zeros pad on the left up to the first '0' placeholder: 7 under "00" has intLen 1 and minInt 2,
  // so pad is 1 and the text is "07".
  const int shownInt = std::max(intLen, minInt);
  const int pad = shownInt - intLen;
  const int minFrac = lastDigit > decimalPos ? lastDigit - decimalPos : 0;
  const int fracAvail = n.d.empty() ? 0 : std::max(0, len - n.scale);
  const int shownFrac = std::max(minFrac, fracAvail);
  // Positive when the number has more integer digits than placeholders: 1234 under "0" gives 3,
  // and those digits are printed ahead of the first placeholder. Negative when there are spare
  // placeholders, which then print nothing.
  const int offset = shownInt - decimalPos;

  auto intDigit = [&](int j) -> char {
    if (j < pad) return '0';
    int k = j - pad;
    return k < len ? n.d[k] : '0';
  };
  auto fracDigit = [&](int k) -> char {
    // The index is negative for zeros right after the point: 0.05 has scale -1, so k = 0 prints
    // '0' and k = 1 prints '5'.
    int idx = n.scale + k;
    return (idx >= 0 && idx < len) ? n.d[idx] : '0';
  };

  std::string out;
  bool anyDigit = false;
  auto emitInt = [&](int j) {
    out.push_back(intDigit(j));
    anyDigit = true;
    // A comma follows a digit when a multiple of three integer digits remains, which gives
    // 1,234,567.
    if (thousandSeps && j < shownInt - 1 && (shownInt - 1 - j) % 3 == 0) out.push_back(',');
  };
  int idx = 0;
  bool seenPoint = false;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    char ch = fmt[i];
    switch (ch) {
      case '#':
      case '0': {
        if (idx < decimalPos) {
          if (idx == 0)
            for (int j = 0; j < offset; ++j) emitInt(j);
          int j = idx + offset;
          if (j >= 0 && j < shownInt) emitInt(j);
        } else {
          int k = idx - decimalPos;
          if (k < shownFrac) {
            out.push_back(fracDigit(k));
            anyDigit = true;
          }
        }
        ++idx;
        break;
      }
      case '.':
        // The point appears only when a fraction digit follows, so 3 under "0.##" is "3".
        if (!seenPoint && shownFrac > 0) out.push_back('.');
        seenPoint = true;
        break;
      case ',': break;
      case '\'':
      case '"':
        ++i;
        while (i < fmt.size() && fmt[i] != ch) out.push_back(fmt[i++]);
        break;
      case '\\':
        if (i + 1 < fmt.size()) out.push_back(fmt[++i]);
        break;
      default: out.push_back(ch); break;
    }
  }
  // A minus goes before any leading literal, and only if a digit was printed.
  if (n.negative && anyDigit) out.insert(out.begin(), '-');
  return out;
}

// Reports a malformed pattern once per distinct text.
void ReportOnce(const std::string& what) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The set stops growing at 257 texts, after which new messages are dropped, so varying
    // patterns cannot fill memory or the log.
    if (seen.size() > 256 || !seen.insert(what).second) return;
  }
  Debug::EngineLog(what);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "F2" -> custom "0.00" and friends; empty when `format` is not a standard one.
std::string StandardToCustom(std::string_view format, bool integer, bool& plain, bool& bad) {
  // A returned pattern is ready to use. An empty result means plain output if plain is set, an
  // unsupported format if bad is set, and otherwise that the caller's text is itself a custom
  // pattern.
  plain = false;
  bad = false;
  if (format.empty()) {
    plain = true;
    return {};
  }
  char letter = format[0];
  bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (!isLetter) return {};
  std::string_view rest = format.substr(1);
  if (rest.size() > 2) return {};
  for (char c : rest)
    if (!IsDigit(c)) return {};
  const bool hasPrecision = !rest.empty();
  const int precision = hasPrecision ? std::atoi(std::string(rest).c_str()) : -1;
  auto zeros = [](int count) { return std::string(static_cast<std::size_t>(count), '0'); };
  auto fraction = [&](int def) {
    int p = hasPrecision ? precision : def;
    return p > 0 ? "." + zeros(p) : std::string();
  };
  switch (letter) {
    case 'F':
    // Without a precision, integers show no decimals and other numbers show two; F1 becomes "0.0".
    case 'f': return "0" + fraction(integer ? 0 : 2);
    case 'N':
    case 'n': return "#,0" + fraction(2);
    case 'P':
    // The percent sign in the pattern does the scaling, so 0.25 becomes "25.00 %".
    case 'p': return "#,0" + fraction(2) + " %";
    case 'D':
    case 'd':
      if (!integer) break;
      // The precision is a minimum digit count: D3 shows 7 as "007".
      return zeros(std::max(precision, 1));
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      // A precision is refused for G but ignored for R.
      if (hasPrecision && letter != 'R' && letter != 'r') break;
      plain = true;
      return {};
    default: break;
  }
  bad = true;
  return {};
}

}  // namespace

std::string Format::Plain(float v) {
  if (const char* s = NonFinite(v)) return s;
  return General(Shortest(v));
}

std::string Format::Plain(double v) {
  if (const char* s = NonFinite(v)) return s;
  return General(Shortest(v));
}

// Halves round away from zero here, so 2.5 gives "3", while RoundHalfEven gives 2.
std::string Format::Whole(double v) { return Custom(v, "0"); }
std::string Format::Whole(float v) { return Custom(v, "0"); }
std::string Format::Whole(int v) { return std::to_string(v); }

double Format::RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::floor(v);
  double diff = v - r;
  if (diff > 0.5) r += 1.0;
  else if (diff == 0.5 && std::fmod(r, 2.0) != 0.0) r += 1.0;
  // Keeps the sign when the result is zero: -0.4 becomes -0.0, which Percent then clears.
  return std::copysign(r, v);
}

std::string Format::Percent(float fraction) {
  const float scaled = fraction * 100.0f;
  double r = RoundHalfEven(scaled);
  if (r == 0.0) r = 0.0;  // a tiny negative shows "0%", not "-0%"
  return Plain(r) + "%";
}

std::string Format::TwoDigits(int v) { return Custom(static_cast<long long>(v), "00"); }

std::string Format::Custom(long long v, std::string_view pattern) {
  // Negating in unsigned arithmetic avoids overflow for the lowest long long.
  unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return CustomLayout(FromInteger(mag, v < 0), pattern);
}

std::string Format::Custom(double v, std::string_view pattern) {
  if (const char* s = NonFinite(v)) return s;
  return CustomLayout(Significant(v, 15), pattern);
}

std::string Format::Custom(float v, std::string_view pattern) {
  if (const char* s = NonFinite(v)) return s;
  // Seven significant digits hide float noise, and later places are filled with zeros: 16777216
  // under "0" prints 16777220.
  return CustomLayout(Significant(v, 7), pattern);
}

std::string Format::FormatValue(const Value& v, std::string_view format) {
  // Strings and booleans ignore the format.
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  const bool integer = std::holds_alternative<long long>(v) || std::holds_alternative<unsigned long long>(v);
  bool plain = false, bad = false;
  std::string custom = StandardToCustom(format, integer, plain, bad);
  if (bad) {
    ReportOnce("Format: unsupported format \"" + std::string(format) + "\", showing the plain value");
    plain = true;
  }
  if (custom.empty() && !plain) custom = std::string(format);
  if (const auto* i = std::get_if<long long>(&v)) return plain ? std::to_string(*i) : Custom(*i, custom);
  if (const auto* u = std::get_if<unsigned long long>(&v)) {
    if (plain) return std::to_string(*u);
    // Goes straight to the layout, because values above the signed range would not fit Custom's
    // long long.
    return CustomLayout(FromInteger(*u, false), custom);
  }
  if (const auto* f = std::get_if<float>(&v)) return plain ? Plain(*f) : Custom(*f, custom);
  const double d = std::get<double>(v);
  return plain ? Plain(d) : Custom(d, custom);
}

// Scans the pattern once. Broken items are reported and copied as written, then scanning goes on
// behind them. For example, "{0,5:F1}" with 2.25 gives "2.3" padded on the left to five
// characters.
std::string Format::ApplyValues(std::string_view pattern, const Value* values, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  const std::size_t n = pattern.size();
  auto malformed = [&](const char* why) {
    ReportOnce("Format: " + std::string(why) + " in \"" + std::string(pattern) + "\"");
  };
  std::size_t i = 0;
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
      } else {
        malformed("unmatched '}'");
        out.push_back('}');
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // An item: {index[,alignment][:format]}
    std::size_t close = pattern.find('}', i + 1);
    std::size_t p = i + 1;
    std::size_t index = 0;
    // The item ends at the first '}', so its format cannot contain one.
    bool ok = close != std::string_view::npos && p < close && IsDigit(pattern[p]);
    while (ok && p < close && IsDigit(pattern[p])) {
      index = index * 10 + static_cast<std::size_t>(pattern[p] - '0');
      // The cap stops long digit runs before the index can overflow.
      if (index > 1000000) ok = false;
      ++p;
    }
    while (ok && p < close && pattern[p] == ' ') ++p;
    int alignment = 0;
    if (ok && p < close && pattern[p] == ',') {
      ++p;
      while (p < close && pattern[p] == ' ') ++p;
      bool neg = p < close && pattern[p] == '-';
      if (neg) ++p;
      if (p >= close || !IsDigit(pattern[p])) ok = false;
      while (ok && p < close && IsDigit(pattern[p])) {
        alignment = alignment * 10 + (pattern[p] - '0');
        // Bounds the padding as well as the integer.
        if (alignment > 10000) ok = false;
        ++p;
      }
      while (ok && p < close && pattern[p] == ' ') ++p;
      if (neg) alignment = -alignment;
    }
    std::string_view format;
    if (ok && p < close) {
      if (pattern[p] == ':') format = pattern.substr(p + 1, close - p - 1);
      else ok = false;
    }
    if (!ok) {
      malformed("malformed item");
      // With no closing brace, the rest of the pattern is copied and the scan ends.
      std::size_t end = close == std::string_view::npos ? n : close + 1;
      out.append(pattern.substr(i, end - i));
      i = end;
      continue;
    }
    if (index >= count) {
      malformed("missing argument");
      out.append(pattern.substr(i, close + 1 - i));
      i = close + 1;
      continue;
    }
    std::string text = FormatValue(values[index], format);
    std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() < width) {
      std::string fill(width - text.size(), ' ');
      // Positive alignment pads on the left, negative on the right; longer text is never cut.
      text = alignment > 0 ? fill + text : text + fill;
    }
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace eng
