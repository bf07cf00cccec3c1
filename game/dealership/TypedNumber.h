#pragma once
#include <string>

namespace game {

// Reads a number a player typed into a price or offer field: decimal digits
// with an optional sign and at most one decimal point, nothing else (no
// blanks, exponents, hex, "inf" or "nan"), finite and within float range.
// False leaves `out` untouched.
class TypedNumber {
 public:
  static bool Read(const std::string& text, float& out);
};

}  // namespace game
