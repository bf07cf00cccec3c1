#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

// Switches its target object or the target's collider on and off, for scenarios.
class PhysicsSwitch : public Component {
 public:
  Ref<SceneObject> target;

  void SwitchOff();
  void SwitchOn();
  void DisableCollider();
  void EnableCollider();
};

}  // namespace eng
