/*
 * Builds the event names of a ride visit from the scene, a number counted from one and the status.
 */
#include "game/rides/RideEvents.h"

#include "game/rides/RideScenes.h"

namespace game {

const char* RideEvents::StatusName(GameStatus status) {
  switch (status) {
    case GameStatus::Start: return "Start";
    case GameStatus::Fail: return "Fail";
    case GameStatus::Complete: return "Complete";
    case GameStatus::Leave: return "Leave";
    case GameStatus::Restart: return "Restart";
  }
  // Reached only by a value outside the enum.
  return "";
}

std::string RideEvents::Name(const std::string& sceneName, int totalRides, int levelNo, GameStatus status,
                             const std::string& failReason) {
  const bool career = sceneName == RideScenes::kCareerDay;
  // Four completed rides give "_Ride_5_"; level index 0 in the career gives "_Level_1_".
  std::string name = sceneName + (career ? "_Level_" : "_Ride_") + std::to_string(career ? levelNo + 1 : totalRides + 1) +
                     "_" + StatusName(status);
  if (status == GameStatus::Fail) name += "_" + failReason;
  return name;
}

}  // namespace game
