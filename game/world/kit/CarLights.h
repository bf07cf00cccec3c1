#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class MeshRenderer;

// Head and brake lights of a car model: the glow follows the two switches
// (the tail lights glow dimly while not braking).
class CarLights : public Component {
 public:
  bool headlights = true;
  bool braking = false;
  Ref<MeshRenderer> headRenderer;
  Ref<MeshRenderer> brakeRenderer;

  void SetHeadlights(bool on);
  void SetBraking(bool on);
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace eng
