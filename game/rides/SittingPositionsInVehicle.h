#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// On a vehicle's door trigger (tag "Door"): the seats passengers take, in
// order; once they run out, later passengers share the last one.
class SittingPositionsInVehicle : public eng::Component {
 public:
  static constexpr const char* kTag = "Door";
  std::vector<eng::Ref<eng::Transform>> positionsInVehicle;
  static inline int sittingPoint = 0;

  eng::Transform* PositionInVehicle();
  void Awake() override;
};

}  // namespace game
