#pragma once

namespace eng {

// Registers what the physics module brings: its reflected types, and its engine
// systems, scenes and scenario commands where it has them. Called from
// RegisterEngine (engine/EngineModules.h) in the engine's order.
void RegisterPhysics();

// The scenario lines `enter` and `leave` (PhysicsScenarioCommands.cpp).
void AddPhysicsScenarioCommands();

}  // namespace eng
