#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace game {

// Keeps a burst of particles (an eng::ParticleSystem on the same object)
// just in front of the menu camera, behind a control of the menu: a mode
// card's unlock effect bursts out around the card it belongs to.
class UnlockSparkle : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> anchor;  // the control the burst sits behind
  float distance = 3.f;                 // metres in front of the camera

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow();
};

}  // namespace game
