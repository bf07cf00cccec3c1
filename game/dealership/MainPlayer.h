#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class SalePurchaseManager;

// On the on-foot character: the bus stop opens the modes panel, the
// computer opens its main page, and the neighbours button takes the
// character to the next place of the controller's list.
class MainPlayer : public eng::Component {
 public:
  static inline const char* kBusStopTag = "BusStop";
  static inline const char* kComputerTag = "PC";
  static constexpr float kControlsBackAfter = 2.f;
  static inline eng::Ref<MainPlayer> Instance;
  eng::Ref<eng::SceneObject> controlsPanel;
  eng::Ref<eng::SceneObject> gpsHandler;
  eng::Ref<SalePurchaseManager> salePurchaseManager;

  void PositionToNeighbours();
  // Called by name (the bus stop, and 2 seconds after a move).
  void ShowModesPanel();
  void EnableControls();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
