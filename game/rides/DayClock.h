#pragma once
#include <string>

namespace game {

// The career day clock: "{0:00}:{1:00}" of whole minutes and whole seconds
// left (90 s -> "01:30"); nothing left, or less, shows "00:00".
struct DayClock {
  static std::string Text(float secondsLeft);
};

}  // namespace game
