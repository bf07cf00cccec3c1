#pragma once

namespace eng {
class Scene;
}

namespace game {

class Manager;
class PassengerManager;
struct RideTownPlan;

// The pieces of a ride scene around the drive, added after the scene's own
// build: the career story panel (career), the ride offers board (free rides),
// the crash notice and the town's walkers that can be knocked down.
class RideExtras {
 public:
  static void Build(eng::Scene& scene, Manager& m, bool career);

  static constexpr int kCards = 20;  // the offers board's pool

  // The ride offers board with its cards, hint and binding, on its own canvas.
  static void OffersBoard(Manager& m);
  // The town's walkers made knockable, the crash notice and the second speed label.
  static void Hazards(eng::Scene& scene, Manager& m);
  // The career story panel with its typewriter and skip button, on its own canvas.
  static void StoryPanel(Manager& m);
  // The checkpoint sequence of the career level being built, when the data
  // gives it one ("scriptedLevels"): its points at spots of the town's plan,
  // the LevelManager and ScriptedLevel over them, the pickup line's bubble.
  static void CheckpointLevel(eng::Scene& scene, PassengerManager& passengers, const RideTownPlan& plan);
};

}  // namespace game
