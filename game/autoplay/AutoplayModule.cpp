/*
 * Registers AutoplayBot with the engine's reflection in one function, RegisterAutoplay.
 */
#include "game/autoplay/AutoplayModule.h"

#include "engine/core/Reflection.h"

namespace game {

void RegisterAutoplay() {
  ENG_REGISTER(AutoplayBot);
}

}  // namespace game
