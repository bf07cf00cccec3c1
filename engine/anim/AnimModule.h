#pragma once

namespace eng {

// Registers what the anim module brings: its reflected types, and its engine
// systems, scenes and scenario commands where it has them. Called from
// RegisterEngine (engine/EngineModules.h) in the engine's order.
void RegisterAnim();

}  // namespace eng
