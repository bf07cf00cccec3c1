#pragma once

namespace game {

// The chain in which the play modes open, worked out from the counters the
// menu reads when it starts: a completed career level opens parking, a
// completed parking level the open world, a completed open-world ride free
// mode. A mode's new-mode marker (and its unlock sparkle) shows while the
// next step of the chain has not been taken yet. Night mode opens after two
// rewarded adverts or ten completed rides.
struct ModeUnlocks {
  static constexpr int kNightModeAdverts = 2;
  static constexpr int kNightModeRides = 10;

  bool parkingOpen = false;
  bool parkingNew = false;
  bool openWorldOpen = false;
  bool openWorldNew = false;
  bool freeModeOpen = false;  // also: every mode is open (GameConstants::AllModesUnlock)
  bool freeModeNew = false;

  // careerLevels: "CM_Levels"; parkingRides: "CompletedParkingRides";
  // completedRides: "CompletedRides".
  static ModeUnlocks For(int careerLevels, int parkingRides, int completedRides);
  static bool NightModeOpen(int nightModeAdverts, int completedRides);
};

}  // namespace game
