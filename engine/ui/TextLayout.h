#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RichText.h"

namespace eng {

// A stretch of one line drawn in one style, placed from the line's left edge.
struct TextPiece {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<glm::vec4> color;
  float size = 0.f;   // font size (line height of the font) in canvas units
  float x = 0.f;
  float width = 0.f;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0.f;   // without the spaces dropped at a wrap
  float height = 0.f;  // tallest piece times the line spacing
  std::size_t start = 0, end = 0;  // code point range of the source text shown on this line
};

// Line breaking and measuring with the advance widths of DejaVu Sans (and
// Bold), the fonts the game draws with. Headless layout and the drawn text
// use this one routine, so sizes agree with what is shown.
class TextLayout {
 public:
  // Advance of one code point, in units of the font size.
  static float Advance(char32_t c, bool bold);
  static float Measure(std::string_view utf8, float fontSize, bool bold);

  // Breaks styled runs into lines: at '\n', and (maxWidth > 0) greedily at
  // spaces so no line is wider than maxWidth; a word longer than the width is
  // broken between characters. Spaces where a line wraps are dropped.
  // Always at least one line (empty text gives one empty line).
  static std::vector<TextLine> Break(const std::vector<TextRun>& runs, float fontSize, float maxWidth,
                                     float lineSpacing = 1.f);
  static float Width(const std::vector<TextLine>& lines);
  static float Height(const std::vector<TextLine>& lines);

  // UTF-8 helpers: decodes one code point at `i` (advancing it); invalid bytes read as U+FFFD.
  static char32_t NextCodePoint(std::string_view s, std::size_t& i);
  static void AppendUtf8(std::string& out, char32_t c);
  static std::size_t CodePointCount(std::string_view s);
};

}  // namespace eng
