#pragma once

namespace eng {

// Registers what the nav module brings: its reflected types, and its engine
// systems, scenes and scenario commands where it has them. Called from
// RegisterEngine (engine/EngineModules.h) in the engine's order.
void RegisterNav();

}  // namespace eng
