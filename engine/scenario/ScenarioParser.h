#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioExpr.h"
#include "engine/scenario/ScenarioRef.h"

namespace eng {

// Turns scenario text into commands. A pure function of its input: it reads
// no scene, registry or file, never throws, and runs in time linear in the
// text (nesting is bounded), so it is safe to feed anything.
//
// The language, one command a line:
// - `#` at the start of a word starts a comment (`Type#Name` is not one).
// - Words are separated by blanks; a double-quoted string is one word and may
//   hold blanks and the escapes \" \\ \n \t.
// - Names in references are identifiers; an object name or tag that holds
//   blanks or dots is written quoted: `/"Main Camera".position`.
// - A line whose first word is no built-in command, or an `expect` of an
//   unknown kind, parses as a custom command for the extension registry; the
//   runner refuses the whole script before playing it when nothing handles it.
class ScenarioParser {
 public:
  struct Script {
    std::string file;
    std::vector<ScenarioCommand> commands;
    std::vector<std::string> errors;  // "FILE:LINE: expected ..., saw ..."
    bool ok() const { return errors.empty(); }
  };

  static Script Parse(std::string_view text, const std::string& file);

  // The pieces, also used by the runner and tests. On failure `error` says
  // what was expected and what was seen.
  static bool ParseReference(std::string_view text, ScenarioRef& out, std::string& error);
  static bool ParseExpression(std::string_view text, ScenarioExpr& out, std::string& error);
  static bool IsComparison(std::string_view op);

  // Bounds per value, so that evaluation stays shallow whatever the input.
  static constexpr int kMaxNesting = 32;    // parentheses and unary minus
  static constexpr int kMaxOperators = 64;  // + - *
};

}  // namespace eng
