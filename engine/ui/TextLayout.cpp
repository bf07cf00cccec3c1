/*
 * Measures and breaks text using built-in advance widths, with no font file and no kerning. Break
 * flattens the runs into one glyph list, picks line ends by adding up advances, and regroups each
 * line into pieces of one style. Widths are fractions of the font's pixel height until multiplied
 * by a size. Text is read and written as UTF-8 through NextCodePoint and AppendUtf8, so glyph
 * indices count code points, not bytes.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {
namespace {

// Advance widths of U+0020..U+007E in units of the font's pixel height
// (ascent - descent), read from DejaVuSans.ttf and DejaVuSans-Bold.ttf.
constexpr float kRegular[95] = {
    0.2731f, 0.3444f, 0.3951f, 0.7198f, 0.5466f, 0.8163f, 0.6699f, 0.2362f, 0.3352f, 0.3352f,
    0.4295f, 0.7198f, 0.2731f, 0.3100f, 0.2731f, 0.2894f, 0.5466f, 0.5466f, 0.5466f, 0.5466f,
    0.5466f, 0.5466f, 0.5466f, 0.5466f, 0.5466f, 0.5466f, 0.2894f, 0.2894f, 0.7198f, 0.7198f,
    0.7198f, 0.4560f, 0.8591f, 0.5877f, 0.5893f, 0.5998f, 0.6615f, 0.5428f, 0.4941f, 0.6657f,
    0.6460f, 0.2534f, 0.2534f, 0.5633f, 0.4786f, 0.7412f, 0.6426f, 0.6762f, 0.5180f, 0.6762f,
    0.5969f, 0.5453f, 0.5247f, 0.6288f, 0.5877f, 0.8494f, 0.5885f, 0.5247f, 0.5885f, 0.3352f,
    0.2894f, 0.3352f, 0.7198f, 0.4295f, 0.4295f, 0.5264f, 0.5453f, 0.4723f, 0.5453f, 0.5285f,
    0.3024f, 0.5453f, 0.5445f, 0.2387f, 0.2387f, 0.4975f, 0.2387f, 0.8368f, 0.5445f, 0.5256f,
    0.5453f, 0.5453f, 0.3532f, 0.4476f, 0.3368f, 0.5445f, 0.5084f, 0.7026f, 0.5084f, 0.5084f,
    0.4509f, 0.5466f, 0.2894f, 0.5466f, 0.7198f, 
};
// Indexed like kRegular, by code point minus 0x20; Advance relies on both tables having the same
// layout.
constexpr float kBold[95] = {
    0.2991f, 0.3918f, 0.4476f, 0.7198f, 0.5977f, 0.8607f, 0.7492f, 0.2630f, 0.3926f, 0.3926f,
    0.4492f, 0.7198f, 0.3263f, 0.3565f, 0.3263f, 0.3138f, 0.5977f, 0.5977f, 0.5977f, 0.5977f,
    0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.3435f, 0.3435f, 0.7198f, 0.7198f,
    0.7198f, 0.4983f, 0.8591f, 0.6648f, 0.6548f, 0.6305f, 0.7131f, 0.5868f, 0.5868f, 0.7051f,
    0.7190f, 0.3196f, 0.3196f, 0.6657f, 0.5474f, 0.8549f, 0.7190f, 0.7303f, 0.6296f, 0.7303f,
    0.6615f, 0.6187f, 0.5860f, 0.6976f, 0.6648f, 0.9476f, 0.6623f, 0.6221f, 0.6229f, 0.3926f,
    0.3138f, 0.3926f, 0.7198f, 0.4295f, 0.4295f, 0.5797f, 0.6149f, 0.5092f, 0.6149f, 0.5826f,
    0.3737f, 0.6149f, 0.6116f, 0.2945f, 0.2945f, 0.5713f, 0.2945f, 0.8951f, 0.6116f, 0.5902f,
    0.6149f, 0.6149f, 0.4237f, 0.5113f, 0.4107f, 0.6116f, 0.5600f, 0.7936f, 0.5541f, 0.5600f,
    0.5000f, 0.6116f, 0.3138f, 0.6116f, 0.7198f, 
};
// Average of Latin-1 letters (U+00C0..U+00FF), for everything else.
constexpr float kOtherRegular = 0.540f;
constexpr float kOtherBold = 0.600f;

// `run` leads back to the style, and `advance` already includes the run's size, so glyphs of
// different sizes can be summed directly.
struct Glyph {
  char32_t c;
  std::size_t run;
  float advance;  // canvas units
};

}  // namespace

float TextLayout::Advance(char32_t c, bool bold) {
  if (c >= 0x20 && c < 0x7F) return (bold ? kBold : kRegular)[c - 0x20];
  // A tab is as wide as four spaces wherever it stands; there are no tab stops.
  if (c == '\t') return 4.f * (bold ? kBold : kRegular)[0];
  // Other control characters, '\n' among them, take no width.
  if (c < 0x20 || c == 0x7F) return 0.f;
  return bold ? kOtherBold : kOtherRegular;
}

// The result is a plain sum: a regular "a" at size 10 measures 0.5264 * 10 = 5.264. Line breaks in
// `s` are not treated specially.
float TextLayout::Measure(std::string_view s, float fontSize, bool bold) {
  float w = 0.f;
  for (std::size_t i = 0; i < s.size();) w += Advance(NextCodePoint(s, i), bold);
  return w * fontSize;
}

std::vector<TextLine> TextLayout::Break(const std::vector<TextRun>& runs, float fontSize, float maxWidth,
                                        float lineSpacing) {
  std::vector<Glyph> g;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    const float size = fontSize * runs[r].sizeScale;
    for (std::size_t i = 0; i < t.size();) {
      const char32_t c = NextCodePoint(t, i);
      g.push_back({c, r, Advance(c, runs[r].bold) * size});
    }
  }

  std::vector<TextLine> lines;
  // Emits glyphs [from, to) as one line.
  auto emit = [&](std::size_t from, std::size_t to) {
    TextLine line;
    // `start` and `end` index the glyphs of all runs together. Spaces dropped at a wrap and the
    // '\n' itself fall between one line's end and the next one's start.
    line.start = from;
    line.end = to;
    float x = 0.f;
    for (std::size_t i = from; i < to; ++i) {
      const Glyph& gl = g[i];
      const TextRun& run = runs[gl.run];
      // A new piece starts where the run changes, placed at the x reached so far.
      if (i == from || g[i - 1].run != gl.run)
        line.pieces.push_back({"", run.bold, run.italic, run.color, fontSize * run.sizeScale, x, 0.f});
      AppendUtf8(line.pieces.back().text, gl.c);
      line.pieces.back().width += gl.advance;
      x += gl.advance;
    }
    line.width = x;
    float tallest = 0.f;
    for (const TextPiece& p : line.pieces) tallest = std::max(tallest, p.size);
    if (line.pieces.empty()) {
      // An empty line is as tall as the style in force where it stands.
      const std::size_t r = from < g.size() ? g[from].run : (g.empty() ? 0 : g.back().run);
      // The glyph at `from` is usually the '\n' that ends the empty line; past the end the last
      // glyph decides, and with no glyphs the first run does.
      tallest = fontSize * (runs.empty() ? 1.f : runs[std::min(r, runs.size() - 1)].sizeScale);
    }
    line.height = tallest * lineSpacing;
    lines.push_back(std::move(line));
  };

  const bool wrap = maxWidth > 0.f;
  std::size_t start = 0;
  std::size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
  float x = 0.f;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const char32_t c = g[i].c;
    if (c == '\n') {
      emit(start, i);
      start = i + 1;
      lastSpace = SIZE_MAX;
      x = 0.f;
      continue;
    }
    const bool space = c == ' ';
    // Spaces never cause a wrap, so they may hang over the edge. Requiring i > start puts at least
    // one glyph on each wrapped line, even when it is wider than maxWidth. The tolerance keeps
    // text measured at exactly this width from wrapping through rounding.
    if (wrap && !space && i > start && x + g[i].advance > maxWidth + 1e-3f) {
      if (lastSpace != SIZE_MAX) {
        // Break at the last space: drop the run of spaces there.
        std::size_t cut = lastSpace;
        while (cut > start && g[cut - 1].c == ' ') --cut;
        // With "aa bb", 10 units per glyph and maxWidth 40, the last b would reach 50. The line
        // "aa" is emitted, `start` becomes 3, and x restarts at 10 for the b already passed.
        emit(start, cut);
        start = lastSpace + 1;
      } else {
        // A word longer than the line is split before the glyph that does not fit.
        emit(start, i);
        start = i;
      }
      lastSpace = SIZE_MAX;
      x = 0.f;
      // Glyphs between the break and `i` have moved to the new line, so their widths must be
      // counted again.
      for (std::size_t k = start; k < i; ++k) x += g[k].advance;
    }
    if (space) lastSpace = i;
    x += g[i].advance;
  }
  // Runs even with nothing left, so empty text gives one line and a final '\n' gives an empty last
  // line.
  emit(start, g.size());
  return lines;
}

float TextLayout::Width(const std::vector<TextLine>& lines) {
  float w = 0.f;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return w;
}

float TextLayout::Height(const std::vector<TextLine>& lines) {
  float h = 0.f;
  for (const TextLine& l : lines) h += l.height;
  return h;
}

// Requires i < s.size() and moves `i` on by at least one byte, which is what ends the loops of its
// callers.
char32_t TextLayout::NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((c0 & 0xE0) == 0xC0) len = 2, cp = c0 & 0x1F;
  else if ((c0 & 0xF0) == 0xE0) len = 3, cp = c0 & 0x0F;
  else if ((c0 & 0xF8) == 0xF0) len = 4, cp = c0 & 0x07;
  // A stray continuation byte, an impossible lead byte or a sequence cut off by the end becomes
  // U+FFFD.
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const unsigned char ck = b(i + static_cast<std::size_t>(k));
    if ((ck & 0xC0) != 0x80) {
      // Skips just the lead byte, so a valid character right after a broken sequence is still
      // read.
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (ck & 0x3F);
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

// The reverse of NextCodePoint for valid text: 0x20AC is written as E2 82 AC. A U+FFFD from a bad
// byte is written as three bytes, so a piece can be longer than its source.
void TextLayout::AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Counts by decoding, so a malformed byte counts as one, in step with the glyph indices of Break.
std::size_t TextLayout::CodePointCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    NextCodePoint(s, i);
    ++n;
  }
  return n;
}

}  // namespace eng
