/*
 * Registers the kit's component types for reflection, then its showcase scene, all from one call.
 */
#include "game/world/kit/KitModule.h"

#include "engine/core/Reflection.h"
#include "game/world/kit/KitShowcaseScene.h"

namespace game {

void RegisterKit() {
  ENG_REGISTER(CarBody);
  ENG_REGISTER(CarLights);
  ENG_REGISTER(FloatingMarker);
  ENG_REGISTER(KnockOver);
  ENG_REGISTER(PersonPose);
  ENG_REGISTER(WheelVisual);
  KitShowcaseScene::Register();
}

}  // namespace game
