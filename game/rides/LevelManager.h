#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rides/GameScenario.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

namespace game {

// A career level's scripted sequence of passenger points: the checkpoints
// are driven to in order (the ride controller's SetGPSHandler asks for the
// next one), and each pickup hands out the next line of `pickupDialogue`.
// With `scenarioToDrive` Pick the checkpoints alternate pickup, drop,
// pickup...; with Drop every checkpoint is a drop point.
//
// `Instance` is the sequence of the loaded scene: set when the component is
// created and cleared when it is destroyed, so nothing reads a sequence of a
// scene already unloaded. Asking past the end of either list is harmless: no
// checkpoint (null) and no line (""), and the index stays at the end.
class LevelManager : public eng::Component {
 public:
  static inline eng::Ref<LevelManager> Instance;
  static constexpr float kFadePeak = 1.f;

  std::vector<eng::Ref<eng::SceneObject>> checkPoints;  // point objects, each with a PassengersPosition
  std::vector<std::string> pickupDialogue;               // handed out one by one
  eng::Ref<eng::Image> fadeImage;                        // its own black fade
  int pickupIndex = 0;                                   // the next line
  int checkPointIndex = 0;                               // the next checkpoint
  GameScenario scenarioToDrive = GameScenario::Pick;

  // What checkpoint `index` is under `drive`: Drop makes every one a drop
  // point, Pick alternates (even indices pick up, odd ones drop off).
  static GameScenario ScenarioOf(GameScenario drive, int index);

  // Gives every checkpoint its scenario and switches it on.
  void StartGame();
  // The pose of the next checkpoint, and moves on past it; null past the end.
  eng::Transform* CheckPoint();
  // The pose of checkpoint `index`; null out of range.
  eng::Transform* DestinationPoint(int index) const;
  // The next pickup line, and moves on past it; "" past the end.
  std::string PickupDialogue();
  // The ride's black fade on this component's own image.
  void FadeImage(bool fadeAway);

  int Count() const { return static_cast<int>(checkPoints.size()); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
