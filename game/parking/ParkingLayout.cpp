/*
 * Draws one index per obstacle point, then the spot and the start, through a replaceable random
 * source.
 */
#include "game/parking/ParkingLayout.h"

#include "engine/core/Random.h"

namespace game {

ParkingLayout ParkingLayout::Roll(int obstaclePoints, int obstacleTemplates, int spotCandidates, int spawnPoints,
                                  const Draw& draw) {
  // `draw` is never called with 0: three points without templates give {-1, -1, -1} and use up no
  // random numbers.
  auto pick = [&](int count) { return count > 0 ? draw(count) : -1; };
  ParkingLayout layout;
  for (int i = 0; i < obstaclePoints; ++i) layout.obstacles.push_back(pick(obstacleTemplates));
  layout.spot = pick(spotCandidates);
  layout.spawn = pick(spawnPoints);
  return layout;
}

ParkingLayout ParkingLayout::Roll(int obstaclePoints, int obstacleTemplates, int spotCandidates, int spawnPoints) {
  return Roll(obstaclePoints, obstacleTemplates, spotCandidates, spawnPoints,
              [](int count) { return eng::Random::Range(0, count); });
}

}  // namespace game
