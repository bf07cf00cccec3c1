// Scenario files: any text must parse to commands and clear errors, never
// crash, never hang, and values must stay shallow enough to evaluate.
#include <algorithm>
#include <charconv>

#include "FuzzCheck.h"
#include "engine/scenario/ScenarioParser.h"

namespace {

using eng::ScenarioExpr;
using eng::ScenarioParser;

// Evaluation recurses once per level of the tree: the parser's bounds must hold.
constexpr int kMaxDepth = ScenarioParser::kMaxNesting + ScenarioParser::kMaxOperators + 2;

int Depth(const ScenarioExpr& e) {
  int deepest = 0;
  for (const ScenarioExpr& o : e.operands) deepest = std::max(deepest, Depth(o));
  return deepest + 1;
}

void CheckValue(const ScenarioExpr& e, std::string_view where) {
  FUZZ_CHECK(Depth(e) <= kMaxDepth, "value too deep in: " + std::string(where));
  switch (e.kind) {
    case ScenarioExpr::Kind::Vector: FUZZ_CHECK(e.operands.size() == 3, e.text); break;
    case ScenarioExpr::Kind::Negate: FUZZ_CHECK(e.operands.size() == 1, e.text); break;
    case ScenarioExpr::Kind::Add:
    case ScenarioExpr::Kind::Subtract:
    case ScenarioExpr::Kind::Multiply: FUZZ_CHECK(e.operands.size() == 2, e.text); break;
    default: FUZZ_CHECK(e.operands.empty(), e.text); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  const ScenarioParser::Script script = ScenarioParser::Parse(text, "fuzz.scn");
  FUZZ_CHECK(script.file == "fuzz.scn", script.file);
  FUZZ_CHECK(script.commands.size() + script.errors.size() <= static_cast<std::size_t>(lines),
             "more results than lines");

  // Every error says where: "fuzz.scn:LINE: what", LINE a line of the text.
  for (const std::string& e : script.errors) {
    FUZZ_CHECK(e.rfind("fuzz.scn:", 0) == 0, e);
    const char* b = e.data() + 9;
    int line = 0;
    auto r = std::from_chars(b, e.data() + e.size(), line);
    FUZZ_CHECK(r.ec == std::errc() && line >= 1 && line <= lines, e);
    FUZZ_CHECK(r.ptr + 2 < e.data() + e.size() && r.ptr[0] == ':' && r.ptr[1] == ' ', e);
  }
  // One command a line, in order, each with its source and sane values.
  int previous = 0;
  for (const eng::ScenarioCommand& c : script.commands) {
    FUZZ_CHECK(c.line > previous && c.line <= lines, c.source);
    previous = c.line;
    FUZZ_CHECK(!c.source.empty() && !c.verb.empty(), c.source);
    if (c.value) CheckValue(*c.value, c.source);
    for (const ScenarioExpr& a : c.args) CheckValue(a, c.source);
  }

  // The pieces the runner also calls directly: the whole input as a
  // reference and as a value. A refusal always says why.
  std::string error;
  eng::ScenarioRef ref;
  if (!ScenarioParser::ParseReference(text, ref, error)) FUZZ_CHECK(!error.empty(), "reference refused silently");
  error.clear();
  ScenarioExpr value;
  if (ScenarioParser::ParseExpression(text, value, error)) CheckValue(value, text);
  else FUZZ_CHECK(!error.empty(), "value refused silently");

  fuzz::ForgetLog();
  return 0;
}
