#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Movement;
class Waypoint;

// A spawn zone: when the player arrives, follower i is put on path i at
// spawn point i, aiming at the path's first point, and switched on; when the
// player leaves, every follower of the zone is switched off. The arrays are
// parallel (entry i of each belongs to follower i) and hold at least as many
// entries as `waypoints`.
class SetAIPath : public eng::Component {
 public:
  std::vector<eng::Ref<Waypoint>> waypoints;
  std::vector<eng::Ref<Movement>> aIPlayers;
  std::vector<eng::Ref<eng::Transform>> aIPlayersTransform;
  std::vector<eng::Ref<eng::Transform>> spawnPoints;
  std::vector<eng::Ref<Movement>> movements;  // whose currentPoint is reset

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  bool reportedGap_ = false;  // a short array was logged once
};

}  // namespace game
