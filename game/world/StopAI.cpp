#include "game/world/StopAI.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Movement.h"

namespace game {

ENG_REFLECTION(StopAI) { t.Static("RotateTyre", &StopAI::RotateTyre).Field("movement", &StopAI::movement); }

namespace {

bool Tagged(const eng::SceneObject& o) { return o.CompareTag("Player") || o.CompareTag("TrafficCar"); }

// The body of the player or of a traffic car: the tag counts whether it sits
// on the collider's object or on the body a child collider belongs to.
// Another trigger is no body: this car's own body driving into some other
// car's stop volume is told about that volume too, and must not stop for it.
bool Stops(const eng::Collider& other) {
  if (other.isTrigger) return false;
  if (Tagged(other.gameObject())) return true;
  const eng::Rigidbody* body = other.attachedRigidbody();
  return body && Tagged(body->gameObject());
}

}  // namespace

void StopAI::Start() {
  RotateTyre = true;
  movement = GetComponent<Movement>();
}

void StopAI::OnTriggerEnter(eng::Collider& other) {
  if (!Stops(other)) return;
  if (Movement* m = movement.get()) m->SetEnabled(false);
  RotateTyre = false;
}

void StopAI::OnTriggerExit(eng::Collider& other) {
  if (!Stops(other)) return;
  if (Movement* m = movement.get()) m->SetEnabled(true);
  RotateTyre = true;
}

}  // namespace game
