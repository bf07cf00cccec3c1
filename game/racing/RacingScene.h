#pragma once

namespace eng {
class Scene;
}

namespace game {

// "CarSaleRacing": a sprint on the town's outskirts against three computer
// drivers. The course (data/racing.json) runs east and north from the grid
// to the finish arch; the opening cut scene flies over the grid and hands
// over to RacingManager.StartGameplay.
class RacingScene {
 public:
  static void Build(eng::Scene& scene);
};

}  // namespace game
