#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class DrivingCamera;
class SceneObject;
}  // namespace eng

namespace game {

// The stunt offered on the modes panel: a random car of `_playerCars` at the
// course start, free of charge, the set-pieces taken in turn.
class StuntModeManager : public eng::Component {
 public:
  static constexpr float kClickVolume = 0.5f;
  static inline bool RestartStunt = false;  // start a stunt as soon as the dealership starts
  static inline bool StuntPlaying = false;  // a modes-panel stunt is under way
  eng::Ref<eng::SceneObject> _modesPanel;
  eng::Ref<eng::SceneObject> _spikesStunt;
  eng::Ref<eng::SceneObject> _busesStunt;
  std::vector<eng::Ref<eng::SceneObject>> _stuntModeObjectsToEnable;
  std::vector<eng::Ref<eng::SceneObject>> _stuntModeObjectsToDisable;
  std::vector<eng::Ref<eng::SceneObject>> _playerCars;
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::Transform> _stuntPosition;

  // Shows the set-piece whose turn it is and passes the turn on.
  static void ActivateNextSetPiece(eng::SceneObject* spikes, eng::SceneObject* buses);

  void Start() override;
  void StartStunt();
};

}  // namespace game
