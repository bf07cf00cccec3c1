#pragma once

namespace game {

// The counters a finished ride advances. A career level moves "CM_Levels"
// (the next level to play, at most 50) on only when the furthest level was
// finished; a replayed level just moves the selection to the level after
// it. Level 50 moves nothing. Free rides count "CompletedRides" without end
// and "FirstFiveRidesCount" up to 5.
struct RideProgress {
  static constexpr int kLastCareerLevel = 50;
  static constexpr int kStarterRides = 5;

  struct Career {
    int cmLevels = 0;      // to store under "CM_Levels"
    int levelNo = 0;       // the controller's level after the ride
    int selectedLevel = 0; // GameConstants::SelectedLevel after the ride
  };
  // `storedCmLevels`: "CM_Levels" now; `levelNo`: the level just finished;
  // `selectedLevel`: GameConstants::SelectedLevel now.
  static Career AfterCareerLevel(int storedCmLevels, int levelNo, int selectedLevel);
  // "FirstFiveRidesCount" after one more free ride.
  static int FirstFiveAfterRide(int firstFive) { return firstFive <= kStarterRides - 1 ? firstFive + 1 : firstFive; }
};

}  // namespace game
