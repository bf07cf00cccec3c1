#pragma once

namespace game {

// Registers what game/racing brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterRacing();

// The scenario line `racedrive` (RaceScenarioCommands.cpp).
void AddRaceScenarioCommands();

}  // namespace game
