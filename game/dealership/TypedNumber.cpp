/*
 * Scans the text character by character before strtod sees it, because strtod alone would also
 * take blanks, exponents and hex.
 */
#include "game/dealership/TypedNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

bool TypedNumber::Read(const std::string& text, float& out) {
  if (text.empty()) return false;
  std::size_t i = 0;
  if (text[0] == '-' || text[0] == '+') i = 1;
  bool digits = false, point = false;
  for (std::size_t k = i; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') digits = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  // A lone "-" or "." passes the scan but holds no number.
  if (!digits) return false;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace game
