// Rich text of labels (and the player's text inside them): any bytes parse to
// runs that spell the stripped text, escaping keeps a player's text literal
// whatever tags surround it, and line breaking keeps every character.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

using eng::RichText;
using eng::TextRun;

std::string Spelled(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) out += r.text;
  return out;
}

void CheckRuns(const std::vector<TextRun>& runs, std::string_view source) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const TextRun& r = runs[i];
    FUZZ_CHECK(!r.text.empty(), "an empty run from: " + std::string(source));
    FUZZ_CHECK(std::isfinite(r.sizeScale) && r.sizeScale > 0.f, "bad size in: " + std::string(source));
    if (r.color)
      for (int k = 0; k < 4; ++k) FUZZ_CHECK((*r.color)[k] >= 0.f && (*r.color)[k] <= 1.f, std::string(source));
    if (i > 0) {
      const TextRun& p = runs[i - 1];
      const bool same = p.bold == r.bold && p.italic == r.italic && p.color == r.color && p.sizeScale == r.sizeScale;
      FUZZ_CHECK(!same, "adjacent runs of one style not merged: " + std::string(source));
    }
  }
}

// Tags the game itself wraps around a player's text.
constexpr std::string_view kWrappers[][2] = {
    {"", ""},
    {"<b>", "</b>"},
    {"<color=#ff8000>", "</color>"},
    {"<size=150%><i>", "</i></size>"},
    {"Sold to <b>", "</b> for $500"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(data, size);
  const std::uint8_t shape = in.Byte();
  const std::string_view text = in.Rest();

  // As a label's own rich text.
  const float fontSize = 8.f + static_cast<float>(shape & 31);
  const std::vector<TextRun> runs = RichText::Parse(text, fontSize);
  CheckRuns(runs, text);
  const std::string visible = RichText::Strip(text);
  FUZZ_CHECK(Spelled(runs) == visible, "Parse and Strip disagree on: " + std::string(text));
  FUZZ_CHECK(visible.size() <= text.size(), "stripped text grew: " + std::string(text));

  // As a player's text inside the game's tags: shown exactly as typed.
  const std::string escaped = RichText::Escape(text);
  FUZZ_CHECK(RichText::Strip(escaped) == text, "Escape does not round-trip: " + std::string(text));
  const auto& wrap = kWrappers[shape % std::size(kWrappers)];
  const std::string framed = std::string(wrap[0]) + escaped + std::string(wrap[1]);
  const std::string expected = RichText::Strip(std::string(wrap[0]) + "x" + std::string(wrap[1]));
  const std::string shown = RichText::Strip(framed);
  // The wrapper's own visible text around "x" is the same around the player's text.
  const std::size_t at = expected.find('x');
  FUZZ_CHECK(at != std::string::npos, "wrapper lost its text");
  FUZZ_CHECK(shown == expected.substr(0, at) + std::string(text) + expected.substr(at + 1),
             "escaped text changed inside tags: " + framed);
  if (!text.empty()) {
    bool styled = false;
    for (const TextRun& r : RichText::Parse(framed)) styled = styled || r.bold || r.italic || r.color;
    FUZZ_CHECK(styled == (wrap[0] != ""), "escaped text broke the wrapper's style: " + framed);
  }

  // A colour value on its own.
  RichText::ParseColor(text.substr(0, 16));

  // Line breaking at a width from the input: at least one line, and every
  // character shows except the spaces dropped at a wrap.
  const float maxWidth = (shape & 0x80) ? 0.f : static_cast<float>((shape >> 5) & 3) * 40.f + 1.f;
  const std::vector<eng::TextLine> lines = eng::TextLayout::Break(runs, fontSize, maxWidth);
  FUZZ_CHECK(!lines.empty(), "no lines");
  std::size_t codePoints = 0, shownPoints = 0, newlines = 0, spaces = 0;
  for (const TextRun& r : runs) {
    for (std::size_t i = 0; i < r.text.size(); ++codePoints) {
      const char32_t c = eng::TextLayout::NextCodePoint(r.text, i);
      newlines += c == '\n';
      spaces += c == ' ';
    }
  }
  for (const eng::TextLine& l : lines) {
    FUZZ_CHECK(l.start <= l.end && l.end <= codePoints, "line outside the text");
    FUZZ_CHECK(std::isfinite(l.width) && l.width >= 0.f && std::isfinite(l.height), "bad line size");
    for (const eng::TextPiece& p : l.pieces) shownPoints += eng::TextLayout::CodePointCount(p.text);
  }
  FUZZ_CHECK(lines.size() >= newlines + 1, "a newline did not break the line");
  FUZZ_CHECK(shownPoints + newlines <= codePoints, "characters appeared");
  FUZZ_CHECK(codePoints - shownPoints - newlines <= spaces, "characters other than spaces were lost");
  if (maxWidth <= 0.f) FUZZ_CHECK(lines.size() == newlines + 1, "wrapped without a width");

  fuzz::ForgetLog();
  return 0;
}
