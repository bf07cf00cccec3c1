#include "game/rides/DayClock.h"

#include <cmath>

#include "engine/core/Format.h"

namespace game {

std::string DayClock::Text(float secondsLeft) {
  // Below zero is shown as the end of the day, not as "-1:-59".
  const float t = secondsLeft > 0.f ? secondsLeft : 0.f;
  const int minutes = static_cast<int>(std::floor(t / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
  return eng::Format::TwoDigits(minutes) + ":" + eng::Format::TwoDigits(seconds);
}

}  // namespace game
