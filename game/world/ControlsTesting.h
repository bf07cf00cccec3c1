#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// A test scene's vehicle picker: shows the vehicle chosen in the garage.
class ControlsTesting : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> vehicles;  // one per vehicle number

  // Chooses vehicle `number` for the next time a scene shows one; nothing is reloaded.
  void RestartScene(int number);

  // Switches on the entry of `vehicles` at GameConstants::selectedVehicle.
  void Start() override;
};

}  // namespace game
