#pragma once

namespace game {

// Registers what game/menu brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterMenu();

// The scenario line `set` (MenuScenarioCommands.cpp).
void AddMenuScenarioCommands();

}  // namespace game
