#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The map camera: every frame it stands over `target` at its own height,
// looking straight down, turned with the target's heading, so the map turns
// with the vehicle (the vehicle's forward is the top of the map).
class MapLookAtCamera : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;  // the vehicle in use; set by the mode controllers

  void Update() override;
};

}  // namespace game
