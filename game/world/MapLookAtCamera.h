#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The map camera: every frame it stands over `target` at its own height,
// looking straight down with north (-Z) at the top of the map, and puts the
// player's arrow (`arrow`, drawn on the map's own layer) over the target,
// pointing the way the target heads, so the arrow turns and the streets keep
// still. `headingUp` turns the map with the target instead (the arrow then
// always points up).
class MapLookAtCamera : public eng::Component {
 public:
  static constexpr float kArrowShare = 0.14f;  // the arrow's length, of the map's height
  static constexpr float kArrowLift = 4.f;     // m over the target, above any roof

  eng::Ref<eng::Transform> target;  // the vehicle in use; set by the mode controllers
  eng::Ref<eng::Transform> arrow;
  bool headingUp = false;

  // The heading (degrees about +Y, 0 facing -Z) of a forward on the ground; 0 straight up or down.
  static float HeadingOf(glm::vec3 forward);

  void Update() override;
};

}  // namespace game
