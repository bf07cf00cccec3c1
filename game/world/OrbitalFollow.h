#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// A small virtual camera with an orbital follow: it moves its own object
// (the camera) on a circle around `target`, `radius` out and `height` up,
// at `orbitAngle` from behind the target, and looks at the target. While
// `recenterToTargetHeading` is on, the angle eases back to 0, so the view
// swings round behind the target as it turns.
class OrbitalFollow : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  float radius = 6.f;            // m, on the ground plane
  float height = 2.5f;           // m above the target
  float lookHeight = 0.8f;       // m above the target's origin the camera looks at
  float orbitAngle = 0.f;        // degrees; growing swings the camera clockwise seen from above
  bool recenterToTargetHeading = true;
  float recenterTime = 0.75f;    // s: how long the swing back takes, roughly

  void LateUpdate() override;
};

}  // namespace game
