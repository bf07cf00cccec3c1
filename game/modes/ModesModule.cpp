/*
 * Registers the mode components with the engine's reflection in one call, to be made before they
 * are looked up.
 */
#include "game/modes/ModesModule.h"

#include "engine/core/Reflection.h"

namespace game {

void RegisterModes() {
  ENG_REGISTER(CashLabel);
  ENG_REGISTER(ClearOfPages);
  ENG_REGISTER(DisabledReason);
  ENG_REGISTER(GoalLine);
  ENG_REGISTER(SpeedHandler);
  ENG_REGISTER(Toast);
  ENG_REGISTER(typewriterUI_v2);
}

}  // namespace game
