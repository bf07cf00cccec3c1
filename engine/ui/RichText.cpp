/*
 * Turns label markup into styled runs in three stages. Tokenize cuts the source into text and
 * well-formed tags, Match marks the tags that form pairs, and Parse walks the tokens with a stack
 * of styles, printing unmatched tags as written. Tokens hold byte offsets into the source rather
 * than copies, so a tag that loses its meaning can still be shown exactly. Strip goes through
 * Parse as well, so the visible text cannot drift from what is drawn.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// The values index the per-kind counters in Match, so they must stay contiguous from 0 and kKinds
// must equal their number.
enum class Kind : std::uint8_t { Bold, Italic, Color, Size, NoParse };
constexpr int kKinds = 5;
constexpr std::size_t kMaxTagLength = 128;  // longer "<...>" is text, and bounds the scan
constexpr std::string_view kNoParseClose = "</noparse>";

// `color` and `size` carry meaning just for opening tags of those kinds. `matched` starts false
// and is set by Match; a tag still unmatched after it is printed from its `begin`..`end` bytes.
struct Token {
  enum Type : std::uint8_t { Text, Open, Close } type = Text;
  Kind kind = Kind::Bold;
  bool matched = false;
  std::size_t begin = 0, end = 0;  // source bytes
  glm::vec4 color{1.0f};
  float size = 1.0f;
};

// The style in force at one nesting level. An empty colour means no colour tag is open, which is
// different from a tag that asks for white.
struct Style {
  bool bold = false;
  bool italic = false;
  std::optional<glm::vec4> color;
  float sizeScale = 1.0f;
};

// Folds ASCII letters and nothing else, independent of the locale, so the bytes of multi-byte
// UTF-8 characters pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Returns -1 for a character that is not a hex digit, which ParseColor uses to reject the whole
// value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},     {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff}, {"navy", 0x000080ff},     {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},      {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff},  {"yellow", 0xffff00ff},   {"pink", 0xffc0cbff},
}};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff gives (1, 165/255, 0, 1).
glm::vec4 FromRgba(std::uint32_t v) {
  return glm::vec4(static_cast<float>((v >> 24) & 0xff), static_cast<float>((v >> 16) & 0xff),
                   static_cast<float>((v >> 8) & 0xff), static_cast<float>(v & 0xff)) /
         255.0f;
}

// Removes one pair of quotes, and just when both ends carry the same mark. A lone quote stays in
// the value, which then fails to parse as a colour or size.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// "12", "12.5", "150%": a positive size; empty when malformed.
std::optional<float> ParseSize(std::string_view v, float baseFontSize) {
  // The result is a scale relative to the label: with a base size of 14, "21" gives 21 / 14 = 1.5,
  // and "150%" gives 1.5 whatever the base. Quotes come off first so that the percent sign is the
  // last character when it is tested.
  v = Unquote(v);
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  // The length cap bounds the number: twelve digits still fit a double exactly.
  if (v.empty() || v.size() > 12) return std::nullopt;
  double value = 0.0, scale = 1.0;
  bool point = false, digits = false;
  for (char c : v) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        // Each digit after the point weighs a tenth of the one before: "12.5" reaches 12, then
        // adds 5 * 0.1.
        scale /= 10.0;
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // A lone "." has no digits and is malformed. Zero is refused too, so a size tag cannot make text
  // vanish.
  if (!digits || value <= 0.0) return std::nullopt;
  if (percent) return static_cast<float>(value / 100.0);
  return static_cast<float>(value / baseFontSize);
}

// Reads the tag starting at text[at] == '<'. Fills `tok` and returns true for
// a tag the parser knows, well formed.
bool ReadTag(std::string_view text, std::size_t at, float baseFontSize, Token& tok) {
  // The closing '>' must lie within kMaxTagLength bytes of the '<', counting both. The scan also
  // gives up at another '<', so in "a < b <i>" the first '<' is text and the later tag is still
  // found.
  std::size_t limit = std::min(text.size(), at + kMaxTagLength);
  std::size_t close = at + 1;
  while (close < limit && text[close] != '>' && text[close] != '<') ++close;
  if (close >= limit || text[close] != '>') return false;
  std::string_view body = text.substr(at + 1, close - at - 1);
  tok.begin = at;
  tok.end = close + 1;
  tok.matched = false;
  bool closing = !body.empty() && body.front() == '/';
  if (closing) body.remove_prefix(1);
  std::size_t eq = body.find('=');
  std::string_view name = body.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
  const bool hasValue = eq != std::string_view::npos;

  if (EqualsNoCase(name, "b")) tok.kind = Kind::Bold;
  else if (EqualsNoCase(name, "i")) tok.kind = Kind::Italic;
  else if (EqualsNoCase(name, "color")) tok.kind = Kind::Color;
  else if (EqualsNoCase(name, "size")) tok.kind = Kind::Size;
  else if (EqualsNoCase(name, "noparse")) tok.kind = Kind::NoParse;
  else return false;

  tok.type = closing ? Token::Close : Token::Open;
  // Closing tags take no value, so "</color=red>" is not a tag. The caller ignores `tok` when
  // false is returned, so it may be left half filled.
  if (closing) return !hasValue;
  switch (tok.kind) {
    case Kind::Bold:
    case Kind::Italic:
    case Kind::NoParse: return !hasValue;
    case Kind::Color: {
      if (!hasValue) return false;
      auto c = RichText::ParseColor(value);
      if (!c) return false;
      tok.color = *c;
      return true;
    }
    case Kind::Size: {
      if (!hasValue) return false;
      auto s = ParseSize(value, baseFontSize);
      if (!s) return false;
      tok.size = *s;
      return true;
    }
  }
  return false;
}

// Splits the text into text and tag tokens. A <noparse> region becomes one
// text token; a <noparse> with no closing tag after it is text itself.
std::vector<Token> Tokenize(std::string_view text, float baseFontSize) {
  // Where every "</noparse>" starts, in order.
  std::vector<std::size_t> noParseEnds;
  // Collected once up front so that each <noparse> need not search the rest of the text again.
  // Near the end substr returns a shorter piece, which fails the length test in EqualsNoCase.
  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1))
    if (EqualsNoCase(text.substr(i, kNoParseClose.size()), kNoParseClose)) noParseEnds.push_back(i);
  std::size_t nextEnd = 0;

  std::vector<Token> tokens;
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t upTo) {
    // Skips empty stretches, so two tags side by side produce no text token between them.
    if (upTo > textStart) {
      Token t;
      t.type = Token::Text;
      t.begin = textStart;
      t.end = upTo;
      tokens.push_back(t);
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) break;
    Token tok;
    if (!ReadTag(text, lt, baseFontSize, tok)) {
      // Steps past the '<' without moving `textStart`, so the failed tag stays part of the pending
      // text.
      i = lt + 1;
      continue;
    }
    if (tok.kind == Kind::NoParse) {
      if (tok.type == Token::Close) {  // nothing to close: shown as text
        i = tok.end;
        continue;
      }
      while (nextEnd < noParseEnds.size() && noParseEnds[nextEnd] < tok.end) ++nextEnd;
      // `nextEnd` moves forward and is never reset, which keeps the search linear over many
      // <noparse> tags.
      if (nextEnd == noParseEnds.size()) {  // never closed: shown as text
        i = lt + 1;
        continue;
      }
      flushText(lt);
      std::size_t end = noParseEnds[nextEnd];
      Token inner;
      inner.type = Token::Text;
      inner.begin = tok.end;
      // The region ends at the first closing tag, so noparse regions do not nest. Neither of its
      // tags becomes a token; what is inside is never read for tags.
      inner.end = end;
      if (inner.end > inner.begin) tokens.push_back(inner);
      i = textStart = end + kNoParseClose.size();
      continue;
    }
    flushText(lt);
    tokens.push_back(tok);
    i = textStart = tok.end;
  }
  flushText(text.size());
  return tokens;
}

// Pairs closing tags with the innermost open tag of their kind.
void Match(std::vector<Token>& tokens) {
  // A stack of indices of open tags. In "<b><i>x</b>y</i>" the </b> pops <i> unmatched, then pairs
  // with <b>; the later </i> finds a count of 0 and stays text. Each opening tag is pushed and
  // popped at most once, so the total work is linear.
  std::vector<std::size_t> open;
  std::array<int, kKinds> count{};
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    Token& tok = tokens[t];
    if (tok.type == Token::Open) {
      open.push_back(t);
      ++count[static_cast<int>(tok.kind)];
    } else if (tok.type == Token::Close && count[static_cast<int>(tok.kind)] > 0) {
      // The count above guarantees a tag of this kind is on the stack, so the loop ends before
      // `open` runs empty. The counters must be lowered for the skipped tags too, or that
      // guarantee fails.
      while (true) {
        Token& top = tokens[open.back()];
        open.pop_back();
        --count[static_cast<int>(top.kind)];
        if (top.kind == tok.kind) {
          top.matched = tok.matched = true;
          break;
        }
      }
    }
  }
}

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : hex) {
      int h = HexValue(c);
      if (h < 0) return std::nullopt;
      v = (v << 4) | static_cast<std::uint32_t>(h);
    }
    if (n == 3 || n == 4) {  // one digit per channel: #rgb(a) -> #rrggbb(aa)
      std::uint32_t wide = 0;
      // Doubles each digit from the left: #f80 becomes 0xff, 0xff88, then 0xff8800, and the line
      // after the block appends opaque alpha to give 0xff8800ff.
      for (int k = static_cast<int>(n) - 1; k >= 0; --k) {
        std::uint32_t d = (v >> (4 * k)) & 0xf;
        wide = (wide << 8) | (d << 4) | d;
      }
      v = wide;
    }
    if (n == 3 || n == 6) v = (v << 8) | 0xff;
    return FromRgba(v);
  }
  for (const auto& c : kNamedColors)
    if (EqualsNoCase(value, c.name)) return FromRgba(c.rgba);
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseFontSize) {
  // The negated comparison also catches NaN. Without this fallback, pixel sizes would be divided
  // by zero or by a value that is not finite.
  if (!(baseFontSize > 0.0f) || !std::isfinite(baseFontSize)) baseFontSize = kDefaultFontSize;
  std::vector<Token> tokens = Tokenize(text, baseFontSize);
  Match(tokens);

  std::vector<TextRun> runs;
  std::vector<Style> styles{Style{}};
  // Merging compares styles, not nesting: "<b>a</b><b>b</b>" gives one bold run "ab".
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Style& s = styles.back();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.bold == s.bold && last.italic == s.italic && last.color == s.color && last.sizeScale == s.sizeScale) {
        last.text.append(piece);
        return;
      }
    }
    runs.push_back(TextRun{std::string(piece), s.bold, s.italic, s.color, s.sizeScale});
  };
  for (const Token& tok : tokens) {
    std::string_view source = text.substr(tok.begin, tok.end - tok.begin);
    if (tok.type == Token::Text || !tok.matched) {
      append(source);
    } else if (tok.type == Token::Open) {
      // Starts from the enclosing style and overwrites one property. Sizes replace rather than
      // multiply, so 50% inside 200% gives 0.5, not 1.
      Style s = styles.back();
      switch (tok.kind) {
        case Kind::Bold: s.bold = true; break;
        case Kind::Italic: s.italic = true; break;
        case Kind::Color: s.color = tok.color; break;
        case Kind::Size: s.sizeScale = tok.size; break;
        case Kind::NoParse: break;
      }
      styles.push_back(s);
    } else if (styles.size() > 1) {
      // Matched pairs nest properly after Match, so the top style is the one its opening tag
      // pushed. The base style at the bottom stays.
      styles.pop_back();
    }
  }
  return runs;
}

// The default font size is good enough here, because the base size changes a run's scale but not
// whether a tag is accepted.
std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text)) out += r.text;
  return out;
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // "a<b" becomes "a<noparse><</noparse>b". Other characters, '>' included, need no wrapping
    // because a tag has to start with '<'.
    if (c == '<') out += "<noparse><</noparse>";
    else out.push_back(c);
  }
  return out;
}

}  // namespace eng
