/*
 * Wraps the embedded JSON bytes in one string, built from pointer and size on first use.
 */
#include "game/racing/RacingData.h"

extern "C" const unsigned char racing_json[];
extern "C" const unsigned long racing_json_size;

namespace game {

const std::string& RacingData::Text() {
  static const std::string text(reinterpret_cast<const char*>(racing_json), racing_json_size);
  return text;
}

}  // namespace game
