/*
 * Turns saved progress counters into open and new flags by plain comparisons, keeping no state.
 */
#include "game/menu/ModeUnlocks.h"

namespace game {

ModeUnlocks ModeUnlocks::For(int careerLevels, int parkingRides, int completedRides) {
  ModeUnlocks u;
  u.parkingOpen = careerLevels > 0;
  u.parkingNew = u.parkingOpen && parkingRides <= 0;
  u.openWorldOpen = parkingRides > 0;
  u.openWorldNew = u.openWorldOpen && completedRides <= 0;
  u.freeModeOpen = completedRides > 0;
  // Exactly one ride: at 2 the marker is gone, while freeModeOpen stays true.
  u.freeModeNew = completedRides == 1;
  return u;
}

bool ModeUnlocks::NightModeOpen(int nightModeAdverts, int completedRides) {
  return nightModeAdverts >= kNightModeAdverts || completedRides >= kNightModeRides;
}

}  // namespace game
