/*
 * Adds a turn each frame scaled by the frame time, so 12 degrees per second makes a full turn in
 * 30 seconds.
 */
#include "game/menu/Turntable.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENG_REFLECTION(Turntable) { t.Field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::Update() { transform().Rotate({0.f, degreesPerSecond * eng::Time::deltaTime, 0.f}); }

}  // namespace game
