#pragma once
#include <string>

namespace game {

// The racing scene's content (data/racing.json, built in): the course plan,
// the grid, the candidate player cars and the three opponents with their
// computer drivers' pace.
class RacingData {
 public:
  static const std::string& Text();
};

}  // namespace game
