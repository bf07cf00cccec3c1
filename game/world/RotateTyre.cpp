/*
 * Spins its object at a rate independent of the frame rate, as long as the shared StopAI flag is
 * true.
 */
#include "game/world/RotateTyre.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/StopAI.h"

namespace game {

ENG_REFLECTION(RotateTyre) { t.Field("rotation", &RotateTyre::rotation); }

void RotateTyre::Update() {
  if (StopAI::RotateTyre) transform().Rotate(rotation * eng::Time::deltaTime);
}

}  // namespace game
