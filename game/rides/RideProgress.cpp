/*
 * Works out the counters after a career level and returns them, storing nothing.
 */
#include "game/rides/RideProgress.h"

namespace game {

RideProgress::Career RideProgress::AfterCareerLevel(int storedCmLevels, int levelNo, int selectedLevel) {
  Career out{storedCmLevels, levelNo, selectedLevel};
  if (levelNo >= kLastCareerLevel) return out;
  // Finishing 7 with 7 stored gives cmLevels 8 and selectedLevel 8, with levelNo still 7.
  if (storedCmLevels == levelNo) {
    out.cmLevels = levelNo + 1;
    out.selectedLevel = levelNo + 1;
  } else {
    out.levelNo = levelNo + 1;
    out.selectedLevel = out.levelNo;
  }
  return out;
}

}  // namespace game
