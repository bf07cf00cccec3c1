/*
 * Registers Transform through ENG_REGISTER, from a function that must be called.
 */
#include "engine/core/CoreModule.h"

#include "engine/core/Reflection.h"

namespace eng {

void RegisterCore() {
  ENG_REGISTER(Transform);
}

}  // namespace eng
