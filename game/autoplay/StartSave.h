#pragma once
#include <string>

namespace game {

// The prepared saves an autoplay run may begin from (usedcars --autoplay
// --headless --start-save NAME), so the suite's bot reaches places a fresh
// save takes a long play to open. Each is a state a player could have
// reached by playing, counters in step with each other; nothing else is
// given. One is written only into a store that is still empty, before the
// boot scene loads: a save that already holds anything is never changed.
//
// "modes-open": a returning player who has finished the first career level,
// one parking level and three rides (the first five rides' count at three),
// and watched night mode's two adverts: every ride mode is open.
class StartSave {
 public:
  static constexpr const char* kModesOpen = "modes-open";

  // False with `error` for an unknown name or a store that is not empty.
  static bool Write(const std::string& name, std::string& error);
};

}  // namespace game
