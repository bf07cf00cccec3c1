/*
 * Hands the module's two component types to the reflection registry.
 */
#include "engine/nav/NavModule.h"

#include "engine/core/Reflection.h"

namespace eng {

void RegisterNav() {
  ENG_REGISTER(NavMeshAgent);
  ENG_REGISTER(NavMeshSurface);
}

}  // namespace eng
