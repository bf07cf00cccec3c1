/*
 * Checks the rich text parser, which turns tagged text into runs that each carry one style, and
 * the helpers around it for colours, escaping and stripping. Tables of input and expected runs fix
 * the tag rules, above all that markup which does not work out is shown as written. Random input
 * then tests properties that must hold for any string, and very long input puts a limit on parsing
 * time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/ui/RichText.h"

namespace eng {
namespace {

// Builds an expected run. Without a colour the run has none of its own, and size is a factor on
// the base size, not a point size.
TextRun Styled(std::string t, bool bold, bool italic = false, std::optional<glm::vec4> color = std::nullopt,
            float size = 1.0f) {
  return TextRun{std::move(t), bold, italic, color, size};
}
TextRun Plain(std::string t) { return Styled(std::move(t), false); }
TextRun Bold(std::string t) { return Styled(std::move(t), true); }

TEST(RichTextParse, TagsStylesAndPlainTextFallback) {
  const glm::vec4 red(1, 0, 0, 1);
  const TextRun boldItalic = Styled("x", true, true);
  const TextRun coloured = Styled("R", false, false, red);
  // Size 28 gives the factor 2, so Parse works with a base size of 14 when none is passed. A
  // percentage is the factor itself: 50% gives 0.5.
  const TextRun big = Styled("big", false, false, std::nullopt, 2.0f);
  const TextRun half = Styled("s", false, false, std::nullopt, 0.5f);
  const TextRun nested = Styled("in", true, false, red, 2.0f);
  // Runs are compared whole, so the table also fixes how text is split: neighbours of equal style
  // join, as in the two bold letters that become one run, and an empty tag pair gives no run at
  // all.
  struct Case {
    const char* in;
    std::vector<TextRun> want;
  } cases[] = {
      {"", {}},
      {"hello", {Plain("hello")}},
      {"<b>Hi</b> there", {Bold("Hi"), Plain(" there")}},
      {"<B>Hi</B>", {Bold("Hi")}},
      {"<b><i>x</i></b>", {boldItalic}},
      {"<color=red>R</color>", {coloured}},
      {"<color=\"red\">R</color>", {coloured}},
      {"<color=#f00>R</color>", {coloured}},
      {"<size=28>big</size>", {big}},
      {"<size=50%>s</size>", {half}},
      {"<b><size=28><color=red>in</color></size></b>", {nested}},
      {"<b>a</b><b>b</b>", {Bold("ab")}},
      {"<b></b>", {}},
      // Shown as written: unknown, malformed, unclosed, stray.
      {"<u>x</u>", {Plain("<u>x</u>")}},
      {"<b>x", {Plain("<b>x")}},
      {"x</b>", {Plain("x</b>")}},
      {"<color=nope>x</color>", {Plain("<color=nope>x</color>")}},
      {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
      {"<size=0>x</size>", {Plain("<size=0>x</size>")}},
      {"<size=abc>x</size>", {Plain("<size=abc>x</size>")}},
      {"<b=1>x</b>", {Plain("<b=1>x</b>")}},
      {"<b", {Plain("<b")}},
      {"a < b > c", {Plain("a < b > c")}},
      {"<<b>x</b>>", {Plain("<"), Bold("x"), Plain(">")}},
      // A close ends its kind; tags opened inside and left open are text.
      {"<b>a<i>b</b>c</i>", {Bold("a<i>b"), Plain("c</i>")}},
      {"<noparse><b>x</b></noparse>", {Plain("<b>x</b>")}},
      {"<b><noparse></b></noparse></b>", {Bold("</b>")}},
      {"<noparse>x", {Plain("<noparse>x")}},
      {"x</noparse>", {Plain("x</noparse>")}},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.in), c.want) << c.in;
}

TEST(RichTextParse, ColoursByNameAndHex) {
  // In the short hex forms each digit stands for itself twice: #0f08 reads as 00 ff 00 88, and 88
  // is 136 of 255. An unreadable colour gives no value, which Parse answers by showing the tag as
  // text.
  struct Case {
    const char* in;
    std::optional<glm::vec4> want;
  } cases[] = {
      {"yellow", glm::vec4(1, 1, 0, 1)},
      {"Orange", glm::vec4(1, 165 / 255.0f, 0, 1)},
      {"grey", glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
      {"gray", glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
      {"lime", glm::vec4(0, 1, 0, 1)},
      {"#00ff0080", glm::vec4(0, 1, 0, 128 / 255.0f)},
      {"#FFFFFF", glm::vec4(1, 1, 1, 1)},
      {"#0f08", glm::vec4(0, 1, 0, 136 / 255.0f)},
      {"#ggg", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
      {"reddish", std::nullopt},
  };
  // The comparison is exact, so the expected channels are written as n / 255.0f instead of rounded
  // decimals.
  for (const auto& c : cases) EXPECT_EQ(RichText::ParseColor(c.in), c.want) << c.in;
  // With a base size of 42 passed in, size 21 becomes the factor 0.5.
  EXPECT_FLOAT_EQ(RichText::Parse("<size=21>x</size>", 42.0f)[0].sizeScale, 0.5f);
}

TEST(RichTextEscape, PlayerTextShowsLiterallyWhateverSurroundsIt) {
  const std::string nasty[] = {
      "<b>", "</b>", "<color=red>hi</color>", "<noparse>", "</noparse>", "<noparse></noparse>", "a<b", "<<>>",
      "<size=99>", "Bob", "", "<", "</color></b><b>",
  };
  for (const std::string& s : nasty) {
    const std::string e = RichText::Escape(s);
    EXPECT_EQ(RichText::Strip(e), s) << s;
    // Puts the escaped text between real tags: a leaked closing tag would end the bold early, and
    // a leaked opening one would swallow or restyle what follows.
    auto inBold = RichText::Parse("<b>" + e + "</b> sold");
    // An empty name leaves nothing between the tags, so only the run after them remains.
    if (s.empty()) {
      ASSERT_EQ(inBold.size(), 1u);
      continue;
    }
    ASSERT_EQ(inBold.size(), 2u) << s;
    // The whole text must come back as one run, even where escaping had to break it up inside.
    EXPECT_EQ(inBold[0], Bold(s)) << s;
    EXPECT_EQ(inBold[1], Plain(" sold")) << s;
  }
}

TEST(RichTextRobustness, RandomInputsNeverBreakAndStripNeverGrows) {
  // Mixes whole tags with fragments that may or may not add up to one. The last two pieces are a
  // two-byte UTF-8 character and a zero byte, which needs the length constructor because a literal
  // would end at it.
  const std::string pieces[] = {"<", ">", "/", "b", "i", "=", "#", "color", "size", "noparse", "red", "ff", "12", "%",
                          "\"", "x", " ", "<b>", "</b>", "<i>", "</i>", "<color=red>", "</color>", "<size=9>",
                          "</size>", "<noparse>", "</noparse>", "\xc3\xa9", std::string(1, '\0')};
  // The fixed seed gives the same strings on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string s;
    int n = static_cast<int>(rng() % 40);
    for (int k = 0; k < n; ++k) s += pieces[rng() % std::size(pieces)];
    auto runs = RichText::Parse(s);
    std::size_t total = 0;
    for (const auto& r : runs) {
      EXPECT_FALSE(r.text.empty());
      total += r.text.size();
    }
    // Parsing only takes tags away; text that is added or repeated would push the total above the
    // input length.
    EXPECT_LE(total, s.size()) << s;
    EXPECT_EQ(RichText::Strip(RichText::Escape(s)), s) << s;
  }
}

TEST(RichTextRobustness, PathologicalInputsStayLinear) {
  // Appends whole pieces until the size is reached, so a tag is never cut and the result can run
  // slightly over: 400002 bytes for a three-byte piece.
  auto repeat = [](const std::string& piece, std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += piece;
    return s;
  };
  const std::size_t kBytes = 400000;
  // These inputs pile up work for a parser that searches again for every tag: openers never
  // closed, closers with no partner, and bold tags that each leave an italic one open inside. In
  // that mixed case there are 66667 openers of each kind against 100000 closers.
  const std::string inputs[] = {
      repeat("<", kBytes),          repeat("<b>", kBytes),     repeat("</b>", kBytes),
      repeat("<noparse>", kBytes),  repeat("<b><i>", kBytes) + repeat("</b>", kBytes),
      repeat("<color=red", kBytes), repeat("<size=1%>x", kBytes) + "</size>",
      "<noparse>" + repeat("<noparse>", kBytes) + "</noparse>",
  };
  for (const std::string& s : inputs) {
    // A steady clock only moves forward, so a change of the system time cannot distort the
    // measurement.
    auto start = std::chrono::steady_clock::now();
    auto runs = RichText::Parse(s);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0) << s.substr(0, 24);  // quadratic work here would take minutes
    // Each input keeps some visible text, so an empty result would mean the parser gave up instead
    // of finishing quickly.
    EXPECT_FALSE(runs.empty());
  }
}

}  // namespace
}  // namespace eng
