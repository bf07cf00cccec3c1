#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/VehicleTuning.h"

namespace eng {

class SceneObject;
class Transform;

// The wheel objects of a car model: where they sit on it (which is where the
// suspension is mounted) and how they turn and steer from the wheel poses of
// the physics vehicle. Order: front left, front right, rear left, rear right.
// A second rear axle (a bus: "WheelRL2", "WheelRR2") rolls with the first.
class CarWheels {
 public:
  // Names a model gives its wheel objects (anywhere below the car).
  static constexpr const char* kNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  static constexpr const char* kSecondAxleSuffix = "2";

  // The wheel objects below `car` by name (null where one is missing); empty
  // when the model has none.
  static std::vector<Ref<SceneObject>> Find(const SceneObject& car);

  // Records each wheel's pose on the car (and a second rear axle's, found by
  // name), and with all four present writes the suspension mounts into
  // `tuning` (ApplyMounts).
  void Bind(const Transform& car, const std::vector<Ref<SceneObject>>& wheels, VehicleTuning& tuning);
  // With all four wheels: mounts the suspension so that, settled under the
  // car's weight, the wheel centres sit where the model drew them.
  void ApplyMounts(VehicleTuning& tuning) const;
  // Places each wheel object at its wheel's pose (rolled and steered).
  void Pose(const Transform& car, const std::array<WheelState, 4>& states);
  bool bound() const { return count_ > 0; }

 private:
  struct Wheel {
    Ref<SceneObject> object;
    glm::vec3 centre{0.f};               // where the model drew it, in the car's space
    glm::quat rest{1.f, 0.f, 0.f, 0.f};  // its rotation in the car's space
    int follows = -1;                    // a second-axle wheel: the wheel it rolls with
  };
  std::array<Wheel, 4> wheels_;
  std::vector<Wheel> followers_;
  int count_ = 0;
};

}  // namespace eng
