#pragma once
#include <string>

namespace game {

// The analytics names of a ride visit: "{scene}_Ride_{n}_{status}" outside
// the career ({n} = completed rides + 1) and "{scene}_Level_{n}_{status}" in
// "CareerDayScene" ({n} = level index + 1); failures add "_{reason}".
struct RideEvents {
  enum class GameStatus { Start = 0, Fail = 1, Complete = 2, Leave = 3, Restart = 4 };

  static const char* StatusName(GameStatus status);
  static std::string Name(const std::string& sceneName, int totalRides, int levelNo, GameStatus status,
                          const std::string& failReason = "");
};

}  // namespace game
