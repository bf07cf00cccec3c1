#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One stretch of text drawn with one style.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<glm::vec4> color;  // RGBA 0..1; empty: the label's own colour
  float sizeScale = 1.0f;          // relative to the label's font size

  bool operator==(const TextRun&) const = default;
};

// The rich-text subset of labels:
//   <b>..</b>  <i>..</i>  <size=n>..</size> (n in pixels, or n% of the label's size)
//   <color=name>  <color=#rgb|#rgba|#rrggbb|#rrggbbaa>  (quotes around the value allowed) ..</color>
//   <noparse>..</noparse>: everything inside is shown as written.
// Tag names are case-insensitive. A closing tag closes the innermost open tag
// of its kind; tags opened inside it and still open lose their meaning. A tag
// the parser does not know, a malformed tag, an opening tag never closed and
// a closing tag with nothing to close are shown as plain text.
// Runs in linear time on any input.
class RichText {
 public:
  static constexpr float kDefaultFontSize = 14.0f;

  // Styled runs, adjacent runs of equal style merged, no empty runs.
  static std::vector<TextRun> Parse(std::string_view text, float baseFontSize = kDefaultFontSize);

  // The visible text only (what Parse's runs spell, one after another).
  static std::string Strip(std::string_view text);

  // Makes text typed by a player safe inside a rich-text label: every '<' is
  // wrapped as "<noparse><</noparse>", so no tag can form from the player's
  // text, whatever surrounds it. Strip(Escape(s)) == s.
  static std::string Escape(std::string_view text);

  // A colour name (red, green, blue, yellow, white, black, orange, cyan,
  // magenta, grey/gray, lime, ...) or a #hex colour; empty if neither.
  static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace eng
