/*
 * Lets scenarios switch a target object on or off, or destroy it, through reflected operations.
 */
#include "engine/scenario/testscenes/SwitchProbe.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(SwitchProbe) {
  t.Field("target", &SwitchProbe::target)
      .Op("SwitchOn", &SwitchProbe::SwitchOn)
      .Op("SwitchOff", &SwitchProbe::SwitchOff)
      .Op("DestroyTarget", &SwitchProbe::DestroyTarget);
}

void SwitchProbe::SwitchOn() {
  if (target) target->SetActive(true);
}
void SwitchProbe::SwitchOff() {
  if (target) target->SetActive(false);
}
void SwitchProbe::DestroyTarget() {
  // Once the target is destroyed the Ref reads as null, so later calls to these operations do
  // nothing.
  if (target) SceneObject::Destroy(target.get());
}
void SwitchProbe::OnDestroy() {}

}  // namespace eng
