#pragma once
#include <glm/glm.hpp>

namespace eng {
class Scene;
}

namespace game {

// The garage, "Garage": the town kit's workshop hall, lit bright, with a
// turntable in the middle (its rim turning, its platter spun with the shown
// vehicle), every vehicle of the roster waiting on it (one shown at a time,
// dropping onto the platter with a thud), a fixed camera that frames the
// turntable right of the specs card, and the controller's screens.
class GarageScene {
 public:
  static constexpr const char* kName = "Garage";
  static constexpr float kFloor = 0.8f;                     // the hall's floor inside, on its base band
  static constexpr glm::vec3 kTurntable{0.f, kFloor, 0.5f};  // in the hall, clear of its lift
  static constexpr float kTurntableRadius = 3.f;
  static constexpr float kPlatterTop = 0.24f;
  static constexpr float kDropHeight = 0.45f;  // a shown vehicle starts this far above the platter
  static constexpr float kShownYaw = 215.f;    // the three-quarter view it lands in

  static void Build(eng::Scene& scene);
};

}  // namespace game
