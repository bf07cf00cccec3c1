#pragma once
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scenario/ScenarioRef.h"

namespace eng {

// A value of a scenario line: literals (numbers, "strings", true, false,
// null, (x, y, z)), variables ($NAME), references, and + - * between them
// (* binds tighter; unary minus). Evaluated by the runner at the moment the
// line runs.
struct ScenarioExpr {
  enum class Kind { Literal, Variable, Reference, Vector, Negate, Add, Subtract, Multiply };

  Kind kind = Kind::Literal;
  Value literal;                      // Literal: a number, string, bool or null
  std::string name;                   // Variable: the name without '$'
  ScenarioRef ref;                    // Reference
  std::vector<ScenarioExpr> operands; // Vector (3), Negate (1), Add / Subtract / Multiply (2)
  std::string text;                   // as written
};

}  // namespace eng
