/*
 * Turns an object a little each frame by scaling its speed with the frame time: 10 degrees per
 * second over 0.02 s gives 0.2 degrees.
 */
#include "game/garage/BaseRotate.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENG_REFLECTION(BaseRotate) { t.Field("rotaion", &BaseRotate::rotaion); }

void BaseRotate::Update() { transform().Rotate(rotaion * eng::Time::deltaTime); }

}  // namespace game
