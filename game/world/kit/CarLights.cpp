/*
 * Turns the headlight and brake switches into the glow of two lamp meshes, with every change
 * ending in Apply.
 */
#include "game/world/kit/CarLights.h"

#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"

namespace game {

ENG_REFLECTION(CarLights) {
  t.Field("headlights", &CarLights::headlights)
      .Field("braking", &CarLights::braking)
      .Field("headRenderer", &CarLights::headRenderer)
      .Field("brakeRenderer", &CarLights::brakeRenderer)
      .Op("SetHeadlights", &CarLights::SetHeadlights)
      .Op("SetBraking", &CarLights::SetBraking);
}

void CarLights::SetHeadlights(bool on) {
  headlights = on;
  Apply();
}

void CarLights::SetBraking(bool on) {
  braking = on;
  Apply();
}

void CarLights::OnEnable() { Apply(); }
// Both switches are public and reflected, so they can change without a setter; applying them again
// here picks that up.
void CarLights::LateUpdate() { Apply(); }

// Either renderer may be missing, and the other still updates.
void CarLights::Apply() {
  if (eng::MeshRenderer* h = headRenderer.get()) h->emissive = headlights ? glm::vec3(1.f, 0.95f, 0.8f) : glm::vec3(0.2f, 0.2f, 0.18f);
  if (eng::MeshRenderer* b = brakeRenderer.get()) b->emissive = braking ? glm::vec3(1.f, 0.12f, 0.08f) : glm::vec3(0.42f, 0.04f, 0.03f);
}

}  // namespace game
