#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class MeshRenderer;
}  // namespace eng

namespace game {

// Head and brake lights of a car model: the glow follows the two switches
// (the tail lights glow dimly while not braking).
class CarLights : public eng::Component {
 public:
  bool headlights = true;
  bool braking = false;
  eng::Ref<eng::MeshRenderer> headRenderer;
  eng::Ref<eng::MeshRenderer> brakeRenderer;

  void SetHeadlights(bool on);
  void SetBraking(bool on);
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace game
