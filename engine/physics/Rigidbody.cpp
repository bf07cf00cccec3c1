/*
 * Exposes the body's settings, motion readouts and sleep controls to reflection by name, and
 * copies the settings alone when a Rigidbody is duplicated.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(Rigidbody) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Property("velocity", [](Rigidbody& r) { return Value(r.velocity()); })
      .Property("angularVelocity", [](Rigidbody& r) { return Value(r.angularVelocity()); })
      .Property("isSleeping", [](Rigidbody& r) { return Value(r.IsSleeping()); })
      .Op("Sleep", &Rigidbody::Sleep)
      .Op("WakeUp", &Rigidbody::WakeUp);
}

// slot_ is left out, so the copy starts at index -1 instead of sharing the source's body. A new
// setting must be added to this list by hand, or copies fall back to its default.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      centerOfMass(o.centerOfMass) {}

}  // namespace eng
