#pragma once

namespace game {

// Registers what game/ads brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterAds();

// The scenario lines `ads`, `expect ad` and `expect event` (AdScenarioCommands.cpp).
void AddAdScenarioCommands();

}  // namespace game
