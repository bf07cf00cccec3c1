#pragma once
#include <string>
#include <vector>

namespace game {

// The place shown during a race. Every racer's straight-line distance to the
// finish goes into a slot (the player's first), the slots are sorted, and the
// player's place is one more than the first slot holding the player's
// distance. A distance matching no slot (never a real one) keeps the place
// already shown. Straight-line, not along the road: a course keeps the finish
// ahead all the way round so the two agree.
class RacePlace {
 public:
  // Sorts `slots` in place and gives the place for `playerDistance`, or
  // `current` when no slot holds it (or it lies past the fourth slot).
  static int Shown(std::vector<float>& slots, float playerDistance, int current);
  // " {0} / {1}": the place of the number of racers (" 2 / 4").
  static std::string Label(int place, int racers);
};

}  // namespace game
