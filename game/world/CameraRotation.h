#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class OrbitalFollow;

// Turns a virtual camera round its target with a dragging finger. The
// scene's drag control calls RotateCamera while a touch is down.
class CameraRotation : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> virtualCamera;  // the object carrying the OrbitalFollow
  eng::Ref<OrbitalFollow> orbitalFollow;      // its orbital-follow part, taken at start

  // The first touch's horizontal movement since the last frame x the fixed
  // step x 5 is added to the orbit angle, and recentring behind the target
  // is switched off. Nothing when `Check` is false.
  void RotateCamera(bool Check);

  void Start() override;
};

}  // namespace game
