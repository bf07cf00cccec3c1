#pragma once
#include <string>

#include "engine/core/Value.h"

namespace eng {

// Arithmetic and comparison of scenario values.
// - Numbers (int, float, bool) combine as numbers; int with int stays int. A
//   string that reads fully as a number counts as one next to a number
//   (a label's text "500" equals 500); two strings `+` into one string.
// - Vectors add and subtract, and multiply by a number.
// - Comparing: int with int is exact; otherwise numbers are equal within a
//   few steps of a float (kTolerance, relative): a float field holding 0.1
//   equals the 0.1 written in a scenario, 1000000 and 1000001 stay apart.
//   Strings compare as text, bools with bools (or as 0/1 next to
//   a number), vectors component-wise (== and != only), objects and
//   components by identity (a component equals its own object), an object or
//   component against a string by the object's name, lists element by
//   element, null with null or an empty reference. Anything else cannot be
//   compared, which is an error, not a false result.
class ScenarioMath {
 public:
  static bool Add(const Value& a, const Value& b, Value& out, std::string& error);
  static bool Subtract(const Value& a, const Value& b, Value& out, std::string& error);
  static bool Multiply(const Value& a, const Value& b, Value& out, std::string& error);
  static bool Negate(const Value& a, Value& out, std::string& error);

  // `holds` tells whether `a op b`; false (with `error`) when they cannot be compared.
  static bool Compare(const Value& a, const std::string& op, const Value& b, bool& holds, std::string& error);

  // A value as messages show it: strings quoted, objects as /Name.
  static std::string Describe(const Value& v);

  static constexpr double kTolerance = 5e-7;  // relative: a few steps of a float
};

}  // namespace eng
