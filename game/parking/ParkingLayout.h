#pragma once
#include <functional>
#include <vector>

namespace game {

// One load's draw of the parking lot: which template stands on each obstacle
// point, which candidate holds the target spot, which start pose the car
// takes. The draws come in a fixed order (every obstacle point in turn, then
// the spot, then the start), each uniform over its list, so one seed gives
// one layout.
struct ParkingLayout {
  // Uniform integer in [0, count): the engine's random source in the game.
  using Draw = std::function<int(int count)>;

  std::vector<int> obstacles;  // template index per obstacle point, in point order (-1: no templates)
  int spot = -1;               // index of the target spot's candidate (-1: none)
  int spawn = -1;              // index of the start pose (-1: none)

  // An empty list draws nothing and yields -1, so a lot without obstacle
  // templates still gets its spot and start.
  static ParkingLayout Roll(int obstaclePoints, int obstacleTemplates, int spotCandidates, int spawnPoints,
                            const Draw& draw);
  // The same with the engine's random source.
  static ParkingLayout Roll(int obstaclePoints, int obstacleTemplates, int spotCandidates, int spawnPoints);
};

}  // namespace game
