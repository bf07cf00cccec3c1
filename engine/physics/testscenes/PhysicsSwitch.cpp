/*
 * Exposes a target object's active state and its collider's enabled state as four reflected
 * operations, callable by name. All four do nothing while no target is set, and the collider pair
 * also does nothing when the target has no collider.
 */
#include "engine/physics/testscenes/PhysicsSwitch.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace eng {

ENG_REFLECTION(PhysicsSwitch) {
  t.Field("target", &PhysicsSwitch::target)
      .Op("SwitchOff", &PhysicsSwitch::SwitchOff)
      .Op("SwitchOn", &PhysicsSwitch::SwitchOn)
      .Op("DisableCollider", &PhysicsSwitch::DisableCollider)
      .Op("EnableCollider", &PhysicsSwitch::EnableCollider);
}

void PhysicsSwitch::SwitchOff() {
  if (target) target->SetActive(false);
}
void PhysicsSwitch::SwitchOn() {
  if (target) target->SetActive(true);
}
void PhysicsSwitch::DisableCollider() {
  if (target)
    if (Collider* c = target->GetComponent<Collider>()) c->SetEnabled(false);
}
void PhysicsSwitch::EnableCollider() {
  if (target)
    if (Collider* c = target->GetComponent<Collider>()) c->SetEnabled(true);
}

}  // namespace eng
