/*
 * Turns scenario text into a list of commands and a list of error messages, without running
 * anything. A line is cut into words that remember their offsets, and its first word picks the
 * form that the remaining words must follow. Targets go through RefReader; values go through
 * ExprReader, a recursive-descent reader that builds a tree of operators, literals, variables and
 * references. Failure travels upwards as false with a message in `error`, and Parse puts the file
 * and line number in front of it before going on with the next line.
 */
#include "engine/scenario/ScenarioParser.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Input.h"

namespace eng {
namespace {

using Kind = ScenarioCommand::Kind;

// '\r' counts as a blank, so lines ending in "\r\n" read the same as lines ending in '\n'. The
// newline itself is not listed because Parse has already split the text there.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Shows a piece of input in a message: quoted, cut short, control bytes escaped.
std::string Shown(std::string_view s) {
  // Limits the input bytes looked at, not the length of the result: an escaped byte such as \x07
  // takes four characters in the message.
  constexpr std::size_t kMax = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
    // Made unsigned first: where char is signed, bytes from 0x80 up would be negative, pass as
    // control bytes below 0x20 and give a bad index into `hex`.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > kMax) out += "...";
  return out + "'";
}

// True when the whole text is one finite number. from_chars ignores the locale and takes no
// leading '+' or blank; the pointer test refuses "1.5x", and isfinite refuses "inf" and "nan",
// which from_chars itself accepts.
bool ParseDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Decimal digits with an optional '-'. A value too large for long long gives false instead of
// wrapping, and "1.0" fails because reading stops at the point.
bool ParseInt(std::string_view s, long long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads a double-quoted string starting at s[i] == '"'; leaves i after the
// closing quote. False when it does not close.
bool ReadQuoted(std::string_view s, std::size_t& i, std::string& out) {
  // Steps over the opening quote. The text is appended to `out`, which is not cleared here, so
  // callers pass in an empty string.
  ++i;
  while (i < s.size()) {
    const char c = s[i++];
    if (c == '"') return true;
    // The character after a backslash is taken together with it, so an escaped quote does not
    // close the string. A backslash that ends the input is kept as plain text, and the string then
    // counts as unterminated.
    if (c == '\\' && i < s.size()) {
      const char n = s[i++];
      switch (n) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        // An unknown escape keeps its backslash: \d stays two characters.
        default: out += '\\'; out += n; break;
      }
      continue;
    }
    out += c;
  }
  return false;
}

// ---------------------------------------------------------------- references

class RefReader {
 public:
  explicit RefReader(std::string_view s) : s_(s) {}

  // Reads a head, an optional index and then steps until the text is used up.
  // `Door#Left[2].lock.pins[0]` gives head Type with name "Door", objectName "Left", index 2, and
  // the steps Member lock, Member pins, Index 0.
  bool Read(ScenarioRef& out, std::string& error) {
    out = ScenarioRef{};
    out.text = std::string(s_);
    if (s_.empty()) return Fail(error, "expected a reference, saw nothing");
    if (s_[0] == '/') {
      out.head = ScenarioRef::Head::Object;
      ++i_;
      std::string path;
      // The joined path has no leading slash: `/Yard/Gate` gives the name "Yard/Gate". A slash at
      // the end fails, since a name has to follow it.
      for (;;) {
        std::string segment;
        if (!ReadName(segment, error, "an object name after '/'")) return false;
        path += segment;
        if (i_ < s_.size() && s_[i_] == '/') {
          path += '/';
          ++i_;
          continue;
        }
        break;
      }
      out.name = path;
    } else if (s_[0] == '@') {
      out.head = ScenarioRef::Head::Tag;
      ++i_;
      if (!ReadName(out.name, error, "a tag after '@'")) return false;
    } else {
      out.head = ScenarioRef::Head::Type;
      if (!ReadIdent(out.name)) return Fail(error, "expected a type name, '@Tag' or '/ObjectName', saw " + Shown(s_));
      if (i_ < s_.size() && s_[i_] == '#') {
        ++i_;
        if (!ReadName(out.objectName, error, "an object name after '#'")) return false;
      }
    }
    // A bracket directly after the head fills `index`; later brackets become steps. In
    // `Door[1][2]` the 1 is the index and the 2 is an Index step.
    if (i_ < s_.size() && s_[i_] == '[') {
      if (!ReadIndex(out.index, error)) return false;
    }
    while (i_ < s_.size()) {
      ScenarioRef::Step step;
      if (s_[i_] == '.') {
        ++i_;
        step.kind = ScenarioRef::Step::Kind::Member;
        // Quotes allow member names that are not identifiers, for example ones with a blank.
        if (i_ < s_.size() && s_[i_] == '"') {
          std::string quoted;
          if (!ReadQuoted(s_, i_, quoted)) return Fail(error, "unterminated string in " + Shown(s_));
          if (quoted.empty()) return Fail(error, "expected a member name after '.', saw \"\"");
          step.name = quoted;
        } else if (!ReadIdent(step.name)) {
          return Fail(error, "expected a member name after '.', saw " + Shown(s_.substr(i_)));
        }
      } else if (s_[i_] == '[') {
        step.kind = ScenarioRef::Step::Kind::Index;
        if (!ReadIndex(step.index, error)) return false;
      } else {
        return Fail(error, "expected '.member' or '[index]' in " + Shown(s_) + ", saw " + Shown(s_.substr(i_)));
      }
      out.steps.push_back(std::move(step));
    }
    return true;
  }

 private:
  static bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }
  bool ReadIdent(std::string& out) {
    if (i_ >= s_.size() || !IsIdentStart(s_[i_])) return false;
    const std::size_t b = i_;
    while (i_ < s_.size() && IsIdentChar(s_[i_])) ++i_;
    out = std::string(s_.substr(b, i_ - b));
    return true;
  }
  // An object name or tag: quoted, or a run of anything but . [ ] / " and blanks.
  bool ReadName(std::string& out, std::string& error, const char* what) {
    // A quoted name may hold the characters at which a bare one stops, such as blanks, points and
    // slashes. It must not be empty.
    if (i_ < s_.size() && s_[i_] == '"') {
      if (!ReadQuoted(s_, i_, out)) return Fail(error, "unterminated string in " + Shown(s_));
      if (out.empty()) return Fail(error, std::string("expected ") + what + ", saw \"\"");
      return true;
    }
    const std::size_t b = i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '.' || c == '[' || c == ']' || c == '/' || c == '"' || IsBlank(c)) break;
      ++i_;
    }
    if (i_ == b) return Fail(error, std::string("expected ") + what + ", saw " + Shown(s_.substr(b)));
    out = std::string(s_.substr(b, i_ - b));
    return true;
  }
  bool ReadIndex(int& out, std::string& error) {
    ++i_;  // '['
    const std::size_t b = i_;
    while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    long long v = 0;
    // Covers empty brackets, a missing ']', signs and blanks. The cap of 1000000000 keeps the
    // later cast to int exact.
    if (i_ == b || i_ >= s_.size() || s_[i_] != ']' || !ParseInt(s_.substr(b, i_ - b), v) || v > 1000000000)
      return Fail(error, "expected a whole number index like [0] in " + Shown(s_));
    ++i_;
    out = static_cast<int>(v);
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// --------------------------------------------------------------- expressions

class ExprReader {
 public:
  explicit ExprReader(std::string_view s) : s_(s) {}

  // Loads the first token before parsing, and requires End afterwards, so that `1 2` is an error
  // instead of a value of 1 with the rest ignored.
  bool Read(ScenarioExpr& out, std::string& error) {
    if (!Next(error)) return false;
    if (tok_.kind == Tok::End) return Fail(error, "expected a value, saw nothing");
    if (!Sum(out, error, 0)) return false;
    if (tok_.kind != Tok::End) return Fail(error, "expected an operator (+ - *) or the end of the value, saw " + Shown(tok_.text));
    return true;
  }

 private:
  // One token of lookahead. `tok_` is the token not yet used and `i_` stands directly behind it;
  // Sum, Product, Unary and Primary start on their first token and, on success, return with `tok_`
  // on the first one they did not use.
  struct Tok {
    enum Kind { End, Number, String, Variable, Word, Plus, Minus, Star, Open, Close, Comma } kind = End;
    std::string text;  // as written
    std::string str;   // String: the unescaped text; Variable: the name
    std::size_t begin = 0;
  };

  static bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }

  // Replaces `tok_` with the next token. The end of the text is not an error here: it gives an End
  // token, and the caller decides whether that is allowed.
  bool Next(std::string& error) {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
    tok_ = Tok{};
    tok_.begin = i_;
    if (i_ >= s_.size()) return true;
    const char c = s_[i_];
    auto single = [&](Tok::Kind k) {
      tok_.kind = k;
      tok_.text = std::string(1, c);
      ++i_;
      return true;
    };
    switch (c) {
      case '+': return single(Tok::Plus);
      case '-': return single(Tok::Minus);
      case '*': return single(Tok::Star);
      case '(': return single(Tok::Open);
      case ')': return single(Tok::Close);
      case ',': return single(Tok::Comma);
      default: break;
    }
    if (c == '"') {
      tok_.kind = Tok::String;
      if (!ReadQuoted(s_, i_, tok_.str)) return Fail(error, "unterminated string " + Shown(s_.substr(tok_.begin)));
      tok_.text = std::string(s_.substr(tok_.begin, i_ - tok_.begin));
      return true;
    }
    // A point starts a number when a digit follows, so `.5` is one. The scan is deliberately
    // loose: `1.2.3` is gathered as a single token, which Primary then refuses as a whole.
    if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
      tok_.kind = Tok::Number;
      while (i_ < s_.size()) {
        const char d = s_[i_];
        if (IsDigit(d) || d == '.' || d == 'e' || d == 'E') {
          ++i_;
        } else if ((d == '-' || d == '+') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E')) {
          // A sign right after the e belongs to the exponent: `1e-3` is one token, while `1-3` is
          // three.
          ++i_;
        } else {
          break;
        }
      }
      tok_.text = std::string(s_.substr(tok_.begin, i_ - tok_.begin));
      return true;
    }
    if (c == '$') {
      ++i_;
      const std::size_t b = i_;
      while (i_ < s_.size() && IsIdentChar(s_[i_])) ++i_;
      // The empty case is tested first, so s_[b] is not read past the end. A leading digit, as in
      // `$1st`, is refused too.
      if (i_ == b || !IsIdentStart(s_[b])) return Fail(error, "expected a variable name after '$', saw " + Shown(s_.substr(b)));
      tok_.kind = Tok::Variable;
      tok_.str = std::string(s_.substr(b, i_ - b));
      tok_.text = "$" + tok_.str;
      return true;
    }
    if (IsIdentStart(c) || c == '/' || c == '@') {
      // A reference or a keyword: runs to a blank or an operator, outside
      // quotes and brackets.
      int depth = 0;
      // Because operators end a word here, `/Door-1` in a value reads as `/Door` minus 1; the
      // object needs quotes, `/"Door-1"`. A command's target, as in `click /Door-1`, goes straight
      // to RefReader and may be written bare.
      while (i_ < s_.size()) {
        const char d = s_[i_];
        if (d == '"') {
          std::string ignored;
          // Moves `i_` past the quoted part, so blanks and operators in it do not end the word.
          // The text is dropped because RefReader unescapes the word itself.
          if (!ReadQuoted(s_, i_, ignored)) return Fail(error, "unterminated string " + Shown(s_.substr(tok_.begin)));
          continue;
        }
        if (d == '[') ++depth;
        if (d == ']') --depth;
        // Inside brackets, blanks and operators do not end the word, so a bad index such as `[1 +
        // 2]` reaches ReadIndex in one piece and is reported there.
        if (depth <= 0 && (IsBlank(d) || d == '+' || d == '-' || d == '*' || d == '(' || d == ')' || d == ',')) break;
        ++i_;
      }
      tok_.kind = Tok::Word;
      tok_.text = std::string(s_.substr(tok_.begin, i_ - tok_.begin));
      return true;
    }
    return Fail(error, "expected a value, saw " + Shown(s_.substr(i_)));
  }

  // The text of a combined node is rebuilt with single blanks: `1+2` is shown as "1 + 2".
  static std::string Span(const ScenarioExpr& a, const ScenarioExpr& b, const char* op) { return a.text + " " + op + " " + b.text; }

  // Adds and subtracts from left to right by wrapping the value so far as the left operand of a
  // new node: `10 - 3 - 2` becomes (10 - 3) - 2, which is 5. `depth` does not grow along such a
  // chain although the tree does, so `operators_` is what limits it.
  bool Sum(ScenarioExpr& out, std::string& error, int depth) {
    if (!Product(out, error, depth)) return false;
    while (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus) {
      const bool plus = tok_.kind == Tok::Plus;
      if (++operators_ > ScenarioParser::kMaxOperators) return Fail(error, "value has too many operators");
      if (!Next(error)) return false;
      ScenarioExpr rhs;
      if (!Product(rhs, error, depth)) return false;
      ScenarioExpr node;
      node.kind = plus ? ScenarioExpr::Kind::Add : ScenarioExpr::Kind::Subtract;
      // The text has to be built before the two moves below, which take the contents of `out` and
      // `rhs`.
      node.text = Span(out, rhs, plus ? "+" : "-");
      node.operands.push_back(std::move(out));
      node.operands.push_back(std::move(rhs));
      out = std::move(node);
    }
    return true;
  }

  // Called by Sum for both of its operands, which is what makes `*` bind tighter: `2 + 3 * 4` adds
  // 2 to the finished product 12. Works from left to right in the same way as Sum.
  bool Product(ScenarioExpr& out, std::string& error, int depth) {
    if (!Unary(out, error, depth)) return false;
    while (tok_.kind == Tok::Star) {
      if (++operators_ > ScenarioParser::kMaxOperators) return Fail(error, "value has too many operators");
      if (!Next(error)) return false;
      ScenarioExpr rhs;
      // Reading the right side with Unary allows a sign there, as in `2 * -3`.
      if (!Unary(rhs, error, depth)) return false;
      ScenarioExpr node;
      node.kind = ScenarioExpr::Kind::Multiply;
      node.text = Span(out, rhs, "*");
      node.operands.push_back(std::move(out));
      node.operands.push_back(std::move(rhs));
      out = std::move(node);
    }
    return true;
  }

  // Each minus recurses one level deeper, so a long run of them ends in an error at kMaxNesting
  // instead of using up the stack.
  bool Unary(ScenarioExpr& out, std::string& error, int depth) {
    if (depth > ScenarioParser::kMaxNesting) return Fail(error, "value nested too deeply");
    if (tok_.kind != Tok::Minus) return Primary(out, error, depth);
    if (!Next(error)) return false;
    ScenarioExpr inner;
    if (!Unary(inner, error, depth + 1)) return false;
    // A negative number stays a literal.
    if (inner.kind == ScenarioExpr::Kind::Literal) {
      // Negating the smallest int would overflow, so that value is left to the Negate node.
      // Folding works through parentheses and repeated signs: `--5` becomes the literal 5 with the
      // text "--5".
      if (auto* i = std::get_if<int>(&inner.literal.v); i && *i != std::numeric_limits<int>::min()) {
        out = inner;
        out.literal = Value(-*i);
        out.text = "-" + inner.text;
        return true;
      }
      if (auto* f = std::get_if<float>(&inner.literal.v)) {
        out = inner;
        out.literal = Value(-*f);
        out.text = "-" + inner.text;
        return true;
      }
    }
    // Whatever was not folded, such as a reference, a variable or a string, becomes a node.
    // Whether it can be negated is not decided here.
    out = ScenarioExpr{};
    out.kind = ScenarioExpr::Kind::Negate;
    out.text = "-" + inner.text;
    out.operands.push_back(std::move(inner));
    return true;
  }

  bool Primary(ScenarioExpr& out, std::string& error, int depth) {
    out = ScenarioExpr{};
    out.text = tok_.text;
    switch (tok_.kind) {
      case Tok::End: return Fail(error, "expected a value at the end");
      case Tok::Number: {
        long long i = 0;
        double d = 0;
        // Whole numbers that fit an int stay int. A larger one, such as 3000000000, falls through
        // to ParseDouble, and text that neither accepts, such as 1e999, is an error.
        if (ParseInt(tok_.text, i) && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
          out.literal = Value(static_cast<int>(i));
        } else if (ParseDouble(tok_.text, d)) {
          out.literal = Value(d);
        } else {
          return Fail(error, "expected a number, saw " + Shown(tok_.text));
        }
        return Next(error);
      }
      case Tok::String:
        out.literal = Value(tok_.str);
        return Next(error);
      case Tok::Variable:
        out.kind = ScenarioExpr::Kind::Variable;
        out.name = tok_.str;
        return Next(error);
      case Tok::Word: {
        // The keywords must match exactly: `True` is read as a reference to a type of that name,
        // and so is `true.x` with a member step.
        if (tok_.text == "true" || tok_.text == "false") {
          out.literal = Value(tok_.text == "true");
        } else if (tok_.text == "null") {
          out.literal = Value();
        } else {
          out.kind = ScenarioExpr::Kind::Reference;
          if (!ScenarioParser::ParseReference(tok_.text, out.ref, error)) return false;
        }
        return Next(error);
      }
      case Tok::Open: {
        // Parentheses and minus signs share one depth count, so mixing them does not allow deeper
        // recursion.
        if (depth + 1 > ScenarioParser::kMaxNesting) return Fail(error, "value nested too deeply");
        const std::size_t begin = tok_.begin;
        if (!Next(error)) return false;
        std::vector<ScenarioExpr> parts(1);
        if (!Sum(parts.back(), error, depth + 1)) return false;
        // Goes on to a fourth part so that `(1, 2, 3, 4)` gets the message about three parts. With
        // a fifth, the loop stops on the comma and the message asks for ')'.
        while (tok_.kind == Tok::Comma && parts.size() < 4) {
          if (!Next(error)) return false;
          parts.emplace_back();
          if (!Sum(parts.back(), error, depth + 1)) return false;
        }
        if (tok_.kind != Tok::Close) return Fail(error, "expected ')', saw " + (tok_.kind == Tok::End ? std::string("the end") : Shown(tok_.text)));
        // Taken before Next, while `i_` is still just behind the ')'; afterwards it would include
        // the following token.
        const std::string text(s_.substr(begin, i_ - begin));
        if (!Next(error)) return false;
        // Parentheses around one value add no node, since the tree already holds the grouping. The
        // text keeps them, so `(1+2)*3` is shown as "(1 + 2) * 3" only in structure, with the
        // inner part as it was written.
        if (parts.size() == 1) {
          out = std::move(parts[0]);
          out.text = text;
          return true;
        }
        if (parts.size() != 3) return Fail(error, "expected (x, y, z) with three parts, saw " + Shown(text));
        out.kind = ScenarioExpr::Kind::Vector;
        out.text = text;
        out.operands = std::move(parts);
        return true;
      }
      default:
        // Reached by tokens that cannot begin a value. There is no unary plus, so `+5` ends here.
        return Fail(error, "expected a value, saw " + Shown(tok_.text));
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  Tok tok_;
  // Counts across the whole value, including what stands in parentheses; it is not reset for a
  // nested Sum.
  int operators_ = 0;
};

// --------------------------------------------------------------------- lines

struct Word {
  // As written, with quotes and escapes still in it; Name, Quoted and the two readers unescape it
  // later.
  std::string text;
  // Offsets into the line, `end` exclusive. Expr uses them to cut a value out of the original
  // text.
  std::size_t begin = 0, end = 0;
};

// Splits a line into words; stops at a comment. False on an unterminated string.
bool SplitLine(std::string_view line, std::vector<Word>& words, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // '#' starts a comment only where a word would begin, so the one in `Door#Left` stays part of
    // the reference.
    if (i >= line.size() || line[i] == '#') break;
    Word w;
    w.begin = i;
    while (i < line.size() && !IsBlank(line[i])) {
      // A quoted part can stand anywhere in a word and its blanks do not split it: `/"Big
      // Door".open` is one word.
      if (line[i] == '"') {
        std::string ignored;
        if (!ReadQuoted(line, i, ignored)) {
          error = "unterminated string " + Shown(line.substr(w.begin));
          return false;
        }
        continue;
      }
      ++i;
    }
    w.end = i;
    w.text = std::string(line.substr(w.begin, w.end - w.begin));
    words.push_back(std::move(w));
  }
  return true;
}

class LineParser {
 public:
  // Needs at least one word, because Parse reads w_[0] unchecked. The line is held as a view and
  // has to outlive the parser.
  LineParser(std::string_view line, std::vector<Word> words) : line_(line), w_(std::move(words)) {}

  // The && chains depend on their order: Is sets the kind, then Count or AtLeast proves that the
  // words exist, and then Name, Ref, Number and the like index `w_` without a check of their own.
  bool Parse(ScenarioCommand& c, std::string& error) {
    const std::string& verb = w_[0].text;
    c.verb = verb;
    if (verb == "seed") return Is(c, Kind::Seed) && Count(2, error, "seed N") && WholeNumber(1, c.number, error, true);
    if (verb == "store") return Store(c, error);
    if (verb == "scene") return Is(c, Kind::Scene) && Count(2, error, "scene NAME") && Name(1, c.word, error);
    if (verb == "frames") return Is(c, Kind::Frames) && Count(2, error, "frames N") && WholeNumber(1, c.number, error, false);
    if (verb == "wait") return Is(c, Kind::Wait) && Count(2, error, "wait SECONDS") && Seconds(1, c.number, error);
    if (verb == "waitgame") return Is(c, Kind::WaitGame) && Count(2, error, "waitgame SECONDS") && Seconds(1, c.number, error);
    if (verb == "until") return Until(c, error);
    if (verb == "click") return Is(c, Kind::Click) && Count(2, error, "click REF") && Ref(1, c, error);
    // The words from the third to the end form one value, so `type REF "a" + "b"` needs no
    // parentheses.
    if (verb == "type") return Is(c, Kind::Type) && AtLeast(3, error, "type REF TEXT") && Ref(1, c, error) && Expr(2, w_.size(), c.value, error);
    if (verb == "key") return Key(c, error);
    if (verb == "enter" || verb == "leave") {
      Is(c, verb == "enter" ? Kind::Enter : Kind::Leave);
      // The order in `refs` carries the meaning: the body comes first, the trigger second.
      return Count(3, error, verb + " BODYREF TRIGGERREF") && Ref(1, c, error) && Ref(2, c, error);
    }
    if (verb == "drive") return Drive(c, error);
    if (verb == "call") return Call(c, error);
    if (verb == "ads") return Ads(c, error);
    if (verb == "let") return Let(c, error);
    if (verb == "expect") return Expect(c, error);
    // Someone else's command: the runner checks that a module handles it.
    bool ident = IsIdentStart(verb[0]);
    for (char ch : verb) ident = ident && IsIdentChar(ch);
    if (!ident) return Fail(error, "expected a command (seed, store, scene, frames, wait, ...), saw " + Shown(verb));
    c.kind = Kind::Custom;
    // Passed on raw and without the verb; quotes and escapes are still in the words.
    for (std::size_t i = 1; i < w_.size(); ++i) c.words.push_back(w_[i].text);
    return true;
  }

 private:
  static bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }
  // Returns true so that it can open an && chain.
  bool Is(ScenarioCommand& c, Kind k) {
    c.kind = k;
    return true;
  }
  // Accepts an index past the last word, so messages can name a word that may be absent.
  std::string Saw(std::size_t i) const { return i < w_.size() ? Shown(w_[i].text) : std::string("the end of the line"); }
  // `n` includes the verb. As indexes start at 0, Saw(n) is the first surplus word.
  bool Count(std::size_t n, std::string& error, const std::string& form) const {
    if (w_.size() == n) return true;
    return Fail(error, "expected '" + form + "', saw " + (w_.size() < n ? "too few words" : "extra " + Saw(n)));
  }
  bool AtLeast(std::size_t n, std::string& error, const std::string& form) const {
    if (w_.size() >= n) return true;
    return Fail(error, "expected '" + form + "', saw too few words");
  }
  // A bare word is taken as it stands. A quoted one must close at the end of the word and must not
  // be empty, so `"a"b` is refused.
  bool Name(std::size_t i, std::string& out, std::string& error) const {
    const std::string& t = w_[i].text;
    if (!t.empty() && t.front() == '"') {
      std::size_t at = 0;
      std::string s;
      if (!ReadQuoted(t, at, s) || at != t.size() || s.empty()) return Fail(error, "expected a name, saw " + Shown(t));
      out = s;
      return true;
    }
    out = t;
    return true;
  }
  // Differs from Name in that quotes are required and an empty "" is accepted.
  bool Quoted(std::size_t i, std::string& out, std::string& error) const {
    const std::string& t = w_[i].text;
    std::size_t at = 0;
    if (t.empty() || t.front() != '"' || !ReadQuoted(t, at, out) || at != t.size())
      return Fail(error, "expected a double-quoted \"TEXT\", saw " + Shown(t));
    return true;
  }
  bool Number(std::size_t i, double& out, std::string& error) const {
    if (!ParseDouble(w_[i].text, out)) return Fail(error, "expected a number, saw " + Saw(i));
    return true;
  }
  bool Seconds(std::size_t i, double& out, std::string& error) const {
    if (!Number(i, out, error)) return false;
    if (out < 0) return Fail(error, "expected seconds >= 0, saw " + Saw(i));
    return true;
  }
  bool WholeNumber(std::size_t i, double& out, std::string& error, bool large) const {
    long long v = 0;
    const long long limit = large ? std::numeric_limits<long long>::max() : 100000000LL;
    if (!ParseInt(w_[i].text, v) || v < 0 || v > limit) return Fail(error, "expected a whole number >= 0, saw " + Saw(i));
    out = static_cast<double>(v);
    return true;
  }
  bool Ref(std::size_t i, ScenarioCommand& c, std::string& error) const {
    ScenarioRef r;
    if (!ScenarioParser::ParseReference(w_[i].text, r, error)) return false;
    c.refs.push_back(std::move(r));
    return true;
  }
  // The words [from, to) as one value.
  bool Expr(std::size_t from, std::size_t to, std::optional<ScenarioExpr>& out, std::string& error) const {
    if (from >= to) return Fail(error, "expected a value, saw the end of the line");
    // Cut from the line instead of joined from the words, so the blanks between them stay as
    // written. `to` is exclusive.
    const std::string_view text = line_.substr(w_[from].begin, w_[to - 1].end - w_[from].begin);
    ScenarioExpr e;
    if (!ScenarioParser::ParseExpression(text, e, error)) return false;
    out = std::move(e);
    return true;
  }
  bool Op(std::size_t i, std::string& out, std::string& error) const {
    if (i >= w_.size() || !ScenarioParser::IsComparison(w_[i].text))
      return Fail(error, "expected a comparison (== != < <= > >=), saw " + Saw(i));
    out = w_[i].text;
    return true;
  }
  // Strips a trailing `max SECONDS`; returns the end of what is left.
  bool Max(ScenarioCommand& c, std::size_t& end, std::string& error) const {
    // `end` is the number of words left for the command. `until /Door.open == true max 5` has six
    // words and leaves 4, so the value is the word at index 3 alone.
    end = w_.size();
    if (w_.size() >= 2 && w_[w_.size() - 2].text == "max") {
      double s = 0;
      if (!Seconds(w_.size() - 1, s, error)) return false;
      c.max = s;
      end -= 2;
    }
    return true;
  }

  bool Store(ScenarioCommand& c, std::string& error) {
    if (w_.size() >= 2 && w_[1].text == "clear") return Is(c, Kind::StoreClear) && Count(2, error, "store clear");
    if (w_.size() >= 2 && w_[1].text == "set") {
      c.kind = Kind::StoreSet;
      if (!AtLeast(5, error, "store set int|float|string KEY VALUE")) return false;
      c.word = w_[2].text;
      if (c.word != "int" && c.word != "float" && c.word != "string")
        return Fail(error, "expected int, float or string after 'store set', saw " + Saw(2));
      return Name(3, c.key, error) && Expr(4, w_.size(), c.value, error);
    }
    return Fail(error, "expected 'store clear' or 'store set', saw " + Saw(1));
  }

  bool Until(ScenarioCommand& c, std::string& error) {
    std::size_t end = 0;
    if (!Max(c, end, error)) return false;
    if (w_.size() >= 2 && w_[1].text == "scene") {
      c.kind = Kind::UntilScene;
      // Tests `end` rather than the word count, so that `max SECONDS` is not taken for extra
      // words.
      if (end != 3) return Fail(error, "expected 'until scene NAME [max SECONDS]', saw " + (end < 3 ? std::string("no scene name") : "extra " + Saw(3)));
      return Name(2, c.word, error);
    }
    c.kind = Kind::Until;
    if (end < 4) return Fail(error, "expected 'until REF OP VALUE [max SECONDS]', saw too few words");
    return Ref(1, c, error) && Op(2, c.op, error) && Expr(3, end, c.value, error);
  }

  bool Key(ScenarioCommand& c, std::string& error) {
    c.kind = Kind::Key;
    if (!Count(2, error, "key NAME")) return false;
    c.word = w_[1].text;
    // Looked up while parsing, so a misspelt key is reported with its line before the scenario
    // runs.
    if (Input::KeyFromName(c.word) == KeyCode::None) return Fail(error, "expected a key name (Escape, Return, Space, W...), saw " + Saw(1));
    return true;
  }

  bool Drive(ScenarioCommand& c, std::string& error) {
    c.kind = Kind::Drive;
    const std::string form = "drive REF throttle T steer S for SECONDS";
    if (!Count(8, error, form)) return false;
    if (w_[2].text != "throttle") return Fail(error, "expected 'throttle' in '" + form + "', saw " + Saw(2));
    if (w_[4].text != "steer") return Fail(error, "expected 'steer' in '" + form + "', saw " + Saw(4));
    if (w_[6].text != "for") return Fail(error, "expected 'for' in '" + form + "', saw " + Saw(6));
    double t = 0, s = 0, secs = 0;
    if (!Ref(1, c, error) || !Number(3, t, error) || !Number(5, s, error) || !Seconds(7, secs, error)) return false;
    // The order is throttle, steer, seconds. Only the seconds have been checked for a range.
    c.numbers = {t, s, secs};
    return true;
  }

  bool Call(ScenarioCommand& c, std::string& error) {
    c.kind = Kind::Call;
    if (!AtLeast(2, error, "call REF.Operation [ARGS...]") || !Ref(1, c, error)) return false;
    // The operation was read as the last member step; it moves into `word`, and the reference
    // keeps the target. `call /Door.Open 5` gives word "Open", a reference with no steps and one
    // argument.
    ScenarioRef& r = c.refs.back();
    if (r.steps.empty() || r.steps.back().kind != ScenarioRef::Step::Kind::Member)
      return Fail(error, "expected 'call REF.Operation', saw no operation in " + Saw(1));
    c.word = r.steps.back().name;
    r.steps.pop_back();
    // The target as written, without ".Operation" (which may be quoted).
    std::size_t cut = r.text.size();
    // A quoted operation is longer in the text than its name, by its quotes and escapes, so the
    // cut is searched for. For a bare one it is counted: "/Door.Open" has 10 characters, and 10 -
    // 4 - 1 = 5 leaves "/Door".
    if (!r.text.empty() && r.text.back() == '"') {
      cut = r.text.rfind(".\"");
    } else {
      cut = r.text.size() - c.word.size() - 1;
    }
    r.text = r.text.substr(0, cut);
    for (std::size_t i = 2; i < w_.size(); ++i) {
      std::optional<ScenarioExpr> arg;
      // Each argument is a single word: `(1,2,3)` is one vector, while `(1, 2, 3)` is split at its
      // blanks and fails on "(1,".
      if (!Expr(i, i + 1, arg, error)) return false;
      c.args.push_back(std::move(*arg));
    }
    return true;
  }

  bool Ads(ScenarioCommand& c, std::string& error) {
    c.kind = Kind::Ads;
    if (!Count(3, error, "ads rewarded grant|close|nofill")) return false;
    if (w_[1].text != "rewarded") return Fail(error, "expected 'rewarded' after 'ads', saw " + Saw(1));
    c.word = w_[2].text;
    if (c.word != "grant" && c.word != "close" && c.word != "nofill")
      return Fail(error, "expected grant, close or nofill, saw " + Saw(2));
    return true;
  }

  bool Let(ScenarioCommand& c, std::string& error) {
    if (!AtLeast(4, error, "let NAME = REF | store KEY")) return false;
    c.word = w_[1].text;
    // The same naming rule as for `$NAME` in ExprReader, so a variable set here can be read back
    // in a value.
    bool ident = !c.word.empty() && IsIdentStart(c.word[0]);
    for (char ch : c.word) ident = ident && IsIdentChar(ch);
    if (!ident) return Fail(error, "expected a variable name after 'let', saw " + Saw(1));
    if (w_[2].text != "=") return Fail(error, "expected '=' after 'let " + c.word + "', saw " + Saw(2));
    // Only the bare word selects the store form; `let n = store.count` is an ordinary value.
    if (w_[3].text == "store") {
      c.kind = Kind::LetStore;
      return Count(5, error, "let NAME = store KEY") && Name(4, c.key, error);
    }
    c.kind = Kind::Let;
    return Expr(3, w_.size(), c.value, error);
  }

  bool Expect(ScenarioCommand& c, std::string& error) {
    if (w_.size() < 2) return Fail(error, "expected something to expect after 'expect'");
    const std::string& what = w_[1].text;
    // `expect REF OP VALUE` whenever the third word compares.
    if (w_.size() >= 3 && ScenarioParser::IsComparison(w_[2].text) && what != "store") {
      // Coming before the keywords, this lets a type named like one be compared: `expect scene ==
      // null` is a comparison. `store` is left out because its third word is the key.
      c.kind = Kind::Expect;
      return Ref(1, c, error) && Op(2, c.op, error) && Expr(3, w_.size(), c.value, error);
    }
    if (what == "visible" || what == "hidden") {
      c.kind = what == "visible" ? Kind::ExpectVisible : Kind::ExpectHidden;
      return Count(3, error, "expect " + what + " REF") && Ref(2, c, error);
    }
    if (what == "store") {
      c.kind = Kind::ExpectStore;
      if (!AtLeast(5, error, "expect store KEY OP VALUE")) return false;
      return Name(2, c.key, error) && Op(3, c.op, error) && Expr(4, w_.size(), c.value, error);
    }
    if (what == "nostore") return Is(c, Kind::ExpectNoStore) && Count(3, error, "expect nostore KEY") && Name(2, c.key, error);
    if (what == "log") return Is(c, Kind::ExpectLog) && Count(3, error, "expect log \"TEXT\"") && Quoted(2, c.text, error);
    if (what == "scene") return Is(c, Kind::ExpectScene) && Count(3, error, "expect scene NAME") && Name(2, c.word, error);
    if (what == "ad") {
      c.kind = Kind::ExpectAd;
      // Replaces "expect" with the kind, as the event, sound and custom branches also do.
      c.verb = "ad";
      if (!Count(4, error, "expect ad interstitial|rewarded \"PLACEMENT\"")) return false;
      c.word = w_[2].text;
      if (c.word != "interstitial" && c.word != "rewarded") return Fail(error, "expected interstitial or rewarded, saw " + Saw(2));
      return Quoted(3, c.text, error);
    }
    if (what == "event") {
      c.kind = Kind::ExpectEvent;
      c.verb = "event";
      return Count(3, error, "expect event \"NAME\"") && Quoted(2, c.text, error);
    }
    if (what == "sound") {
      c.kind = Kind::ExpectSound;
      c.verb = "sound";
      // Four words cannot be complete, since `volume` needs its number. Apart from a missing clip,
      // the message points at the fourth word.
      if (w_.size() != 3 && w_.size() != 5) return Fail(error, "expected 'expect sound CLIP [volume V]', saw " + Saw(w_.size() < 3 ? 2 : 3));
      if (!Name(2, c.word, error)) return false;
      if (w_.size() == 5) {
        if (w_[3].text != "volume") return Fail(error, "expected 'volume' after the clip, saw " + Saw(3));
        double v = 0;
        if (!Number(4, v, error)) return false;
        c.volume = v;
      }
      return true;
    }
    // An expectation kind some module registers, e.g. `expect mything ...`.
    bool ident = IsIdentStart(what[0]);
    for (char ch : what) ident = ident && IsIdentChar(ch);
    // A `what` that is no identifier was probably meant as a reference, so `expect /Door.open =
    // true` is told that '=' is no comparison. `expect Door = 1` passes as a custom kind, because
    // the parser has no list of kinds.
    if (!ident || w_.size() == 2) {
      if (w_.size() == 2) return Fail(error, "expected 'expect REF OP VALUE' or 'expect KIND ...', saw nothing after " + Shown(what));
      return Fail(error, "expected a comparison (== != < <= > >=), saw " + Saw(2));
    }
    c.kind = Kind::CustomExpect;
    c.verb = what;
    for (std::size_t i = 2; i < w_.size(); ++i) c.words.push_back(w_[i].text);
    return true;
  }

  std::string_view line_;
  std::vector<Word> w_;
};

}  // namespace

bool ScenarioParser::IsComparison(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// The whole text must be one reference; anything left over is an error.
bool ScenarioParser::ParseReference(std::string_view text, ScenarioRef& out, std::string& error) {
  return RefReader(text).Read(out, error);
}

// `out` may hold part of a tree when this returns false, so use it only on true.
bool ScenarioParser::ParseExpression(std::string_view text, ScenarioExpr& out, std::string& error) {
  out = ScenarioExpr{};
  return ExprReader(text).Read(out, error);
}

// A bad line does not stop the parse, so `commands` can be filled while `errors` is not empty; a
// caller has to look at both.
ScenarioParser::Script ScenarioParser::Parse(std::string_view text, const std::string& file) {
  Script script;
  script.file = file;
  int lineNo = 0;
  std::size_t at = 0;
  // With `<=`, text that ends in a newline gets one more, empty line, which is skipped. On the
  // last line `at` becomes size + 1, so the `continue` paths below end the loop as well.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    ++lineNo;
    at = end + 1;

    std::vector<Word> words;
    std::string error;
    if (!SplitLine(line, words, error)) {
      script.errors.push_back(file + ":" + std::to_string(lineNo) + ": " + error);
      continue;
    }
    if (words.empty()) continue;
    ScenarioCommand c;
    c.line = lineNo;
    // Leaves out the indentation and a trailing comment. It must be built before `words` is moved
    // into the LineParser.
    c.source = std::string(line.substr(words.front().begin, words.back().end - words.front().begin));
    if (LineParser(line, std::move(words)).Parse(c, error)) {
      script.commands.push_back(std::move(c));
    } else {
      script.errors.push_back(file + ":" + std::to_string(lineNo) + ": " + error);
    }
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace eng
