/*
 * Ranks the player by straight-line distance to the finish, refreshed in LateUpdate once the
 * frame's movement is done.
 */
#include "game/racing/PositionManager.h"

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/racing/RacePlace.h"

namespace game {

ENG_REFLECTION(PositionManager) {
  using P = PositionManager;
  t.Field("_finalPoint", &P::_finalPoint)
      .Field("carPositions", &P::carPositions)
      .Field("AI", &P::AI)
      .Field("posText", &P::posText)
      .Field("player", &P::player)
      .Field("playerPosition", &P::playerPosition)
      .Field("currentPos", &P::currentPos)
      .Op("SetPlayer", &P::SetPlayer);
}

void PositionManager::SetPlayer(eng::SceneObject* car) { player = car; }

void PositionManager::LateUpdate() {
  // Slot 0 is written without a further check, so an empty list must stop here.
  if (!player || !_finalPoint || carPositions.empty()) return;
  const glm::vec3 finish = _finalPoint->position();
  carPositions[0] = glm::distance(player->transform().position(), finish);
  // Opponent i fills slot i + 1, bounded by both lists; a missing opponent keeps its slot's last
  // distance.
  for (std::size_t i = 0; i < AI.size() && i + 1 < carPositions.size(); ++i)
    if (AI[i]) carPositions[i + 1] = glm::distance(AI[i]->position(), finish);
  playerPosition = carPositions[0];
  // The place shown last frame goes in as well as the distances.
  currentPos = RacePlace::Shown(carPositions, playerPosition, currentPos);
  if (posText) posText->text = RacePlace::Label(currentPos, static_cast<int>(carPositions.size()));
}

}  // namespace game
