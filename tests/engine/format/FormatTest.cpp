/*
 * Checks how numbers and text patterns become strings: plain values, rounding, custom digit
 * patterns and composite patterns with numbered items. Most tests hand ExpectTable a list of
 * pairs, the string a call gave and the one expected. Whole and the custom patterns round halves
 * away from zero, while Percent rounds them to even. The last test also reads the engine's
 * captured log, so it clears that first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace eng {
namespace {

struct Case {
  std::string got;
  const char* want;
};

void ExpectTable(const std::vector<Case>& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(table[i].got, table[i].want) << "row " << i;
}

TEST(FormatPlain, ShortestRoundTripForFloatsAndInts) {
  // The digits are the fewest that read back to the same value: 1/3 as a float needs 0.33333334.
  // The rows fix the switch to exponent form between 1e14 and 1e15 and between 0.0001 and 0.00001,
  // with at least two exponent digits. The lowest int is written -2147483647 - 1 because
  // 2147483648 does not fit an int and its negation would have a wider type.
  ExpectTable({
      {Format::Plain(450), "450"},
      {Format::Plain(0), "0"},
      {Format::Plain(-7), "-7"},
      {Format::Plain(2147483647), "2147483647"},
      {Format::Plain(-2147483647 - 1), "-2147483648"},
      {Format::Plain(9000000000LL), "9000000000"},
      {Format::Plain(450.0f), "450"},
      {Format::Plain(450.5f), "450.5"},
      {Format::Plain(0.1f), "0.1"},
      {Format::Plain(-0.25f), "-0.25"},
      {Format::Plain(1.0f / 3.0f), "0.33333334"},
      {Format::Plain(static_cast<float>(16777217)), "16777216"},  // what the float holds
      {Format::Plain(0.0f), "0"},
      {Format::Plain(-0.0f), "-0"},
      {Format::Plain(1e14f), "100000000000000"},
      {Format::Plain(1e15f), "1E+15"},
      {Format::Plain(1.5e16f), "1.5E+16"},
      {Format::Plain(3.4028235e38f), "3.4028235E+38"},
      {Format::Plain(0.0001f), "0.0001"},
      {Format::Plain(0.00001f), "1E-05"},
      {Format::Plain(-1.25e-7f), "-1.25E-07"},
      {Format::Plain(0.1), "0.1"},
      {Format::Plain(0.1 + 0.2), "0.30000000000000004"},
      {Format::Plain(1e15), "1E+15"},
      {Format::Plain(123456789012345.0), "123456789012345"},
      {Format::Plain(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {Format::Plain(std::numeric_limits<float>::infinity()), "Infinity"},
      {Format::Plain(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {Format::Plain(true), "True"},
  });
}

TEST(FormatRounding, WholeIsHalfAwayFromZeroPercentIsHalfEven) {
  // Percent scales by 100 first: 0.125 becomes 12.5 and goes to the even 12. It drops the minus of
  // a negative that rounds to zero, where Whole keeps it. TwoDigits sets a minimum width, not
  // counting the sign, so 123 stays whole and -5 gives -05.
  ExpectTable({
      {Format::Whole(35.1), "35"},
      {Format::Whole(2.5), "3"},
      {Format::Whole(3.5), "4"},
      {Format::Whole(-2.5), "-3"},
      {Format::Whole(0.5), "1"},
      {Format::Whole(0.49), "0"},
      {Format::Whole(-0.4), "-0"},  // the runtime keeps the sign of a negative rounded to zero
      {Format::Whole(0.0), "0"},
      {Format::Whole(999.5), "1000"},
      {Format::Whole(2.5f), "3"},
      {Format::Whole(1234567.5), "1234568"},
      {Format::Whole(12), "12"},
      {Format::Percent(0.45f / 0.9f), "50%"},
      {Format::Percent(0.125f), "12%"},  // 12.5 -> 12
      {Format::Percent(0.135f), "14%"},  // 13.5 -> 14
      {Format::Percent(0.0f), "0%"},
      {Format::Percent(1.0f), "100%"},
      {Format::Percent(-0.001f), "0%"},
      {Format::TwoDigits(5), "05"},
      {Format::TwoDigits(0), "00"},
      {Format::TwoDigits(123), "123"},
      {Format::TwoDigits(-5), "-05"},
  });
  struct {
    double in, out;
  } halfEven[] = {{12.5, 12}, {13.5, 14}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.6, 3}, {-0.2, -0.0}};
  for (auto c : halfEven) EXPECT_EQ(Format::RoundHalfEven(c.in), c.out) << c.in;
  // -0.0 == 0.0 holds, so the loop above cannot see a lost sign; signbit can.
  EXPECT_TRUE(std::signbit(Format::RoundHalfEven(-0.2)));
}

TEST(FormatCustom, PatternsOnIntsAndFloats) {
  // A 0 in the pattern prints its digit even when that is zero, a # leaves it out, so 0.0 with "#"
  // gives an empty string. Rounding carries into the whole part, 9.96 to 10.0, and % multiplies by
  // 100 first, 0.257 to 26%. Quotes make # plain text.
  ExpectTable({
      {Format::Custom(5LL, "0.0"), "5.0"},
      {Format::Custom(2.25, "0.0"), "2.3"},
      {Format::Custom(-2.25, "0.0"), "-2.3"},
      {Format::Custom(0.05, "0.0"), "0.1"},
      {Format::Custom(9.96, "0.0"), "10.0"},
      {Format::Custom(1.5, "0.##"), "1.5"},
      {Format::Custom(1.0, "0.##"), "1"},
      {Format::Custom(1234567LL, "#,0"), "1,234,567"},
      {Format::Custom(-1234.5, "#,0.0"), "-1,234.5"},
      {Format::Custom(999LL, "#,0"), "999"},
      {Format::Custom(0.257, "0%"), "26%"},
      {Format::Custom(42LL, "000"), "042"},
      {Format::Custom(42LL, "'#'0"), "#42"},
      {Format::Custom(0.0, "#"), ""},
      {Format::Custom(7LL, "0 $"), "7 $"},
      {Format::Custom(1.1f, "0.0000000"), "1.1000000"},  // a float shows 7 significant digits
      {Format::Custom(1.1, "0.0000000"), "1.1000000"},
  });
}

TEST(FormatApply, CompositePatterns) {
  // In "{0}.0 $" the .0 is plain text after the item, not part of its format. A width after the
  // comma pads on the left, a negative one on the right, and doubled braces give one.
  ExpectTable({
      {Format::Apply("{0}.0 $", 450), "450.0 $"},
      {Format::Apply("<b><color=yellow>{0}$</color></b>", 1200), "<b><color=yellow>1200$</color></b>"},
      {Format::Apply("{0:0}", 35.1), "35"},
      {Format::Apply("{0:00}", 5), "05"},
      {Format::Apply("{0:00}:{1:00}", 3, 7), "03:07"},
      {Format::Apply("{0:0.0} km/h", 88.44f), "88.4 km/h"},
      {Format::Apply("{0} bought {1}", std::string("Ann"), "a car"), "Ann bought a car"},
      {Format::Apply("{1}{0}{1}", 1, "-"), "-1-"},
      {Format::Apply("{0}", 0.1f), "0.1"},
      {Format::Apply("{0}", 0.1), "0.1"},
      {Format::Apply("{0}", 3u), "3"},
      {Format::Apply("{{{0}}}", 9), "{9}"},
      {Format::Apply("{0,4}|{1,-3}|", 7, 8), "   7|8  |"},
      {Format::Apply("{0:F2}", 3.14159), "3.14"},
      {Format::Apply("{0:N0}", 1234567), "1,234,567"},
      {Format::Apply("{0:D3}", 7), "007"},
      {Format::Apply("{0:P0}", 0.5), "50 %"},
      {Format::Apply("no items"), "no items"},
  });
}

TEST(FormatApply, MalformedItemsAreCopiedAndReportedOnce) {
  Debug::SetEcho(false);
  Debug::ClearCaptured();
  EXPECT_EQ(Format::Apply("{1} and {0}", 5), "{1} and 5");
  // Same pattern a second time: the text must come out alike, but the log must hold a single
  // missing-argument line for both calls.
  EXPECT_EQ(Format::Apply("{1} and {0}", 5), "{1} and 5");
  // {x} has no number and {0 is not closed, so both stay in the text as they are.
  EXPECT_EQ(Format::Apply("{x}{0", 5), "{x}{0");
  EXPECT_EQ(Format::Apply("a}b", 5), "a}b");
  EXPECT_EQ(Format::Apply("{0:X9}", 1.5), "1.5");  // unsupported standard format: plain value
  int missing = 0;
  for (const auto& line : Debug::EngineLines())
    if (line.find("missing argument") != std::string::npos) ++missing;
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(Debug::EngineLogContains("malformed item"));
  Debug::SetEcho(true);
}

}  // namespace
}  // namespace eng
