#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

// Operations a scenario calls to switch an object on and off or destroy it.
class SwitchProbe : public Component {
 public:
  Ref<SceneObject> target;

  void SwitchOn();
  void SwitchOff();
  void DestroyTarget();
  void OnDestroy() override;
};

}  // namespace eng
