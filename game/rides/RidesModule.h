#pragma once

namespace game {

// Registers what game/rides brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterRides();

// The scenario line `autopilot` (RideScenarioCommands.cpp).
void AddRideScenarioCommands();
void AddRideExtrasScenarioCommands();

}  // namespace game
