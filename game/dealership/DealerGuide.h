#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

// The dealership's goal line (on the on-foot and the driving overlay) and
// its world marker, following SalePurchaseManager's state (DealerGoal).
class DealerGuide {
 public:
  static void Build(eng::Scene& scene, eng::SceneObject* onFootOverlay, eng::SceneObject* drivingOverlay);
};

}  // namespace game
