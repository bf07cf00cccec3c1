#pragma once

namespace game {

// Registers what game/garage brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterGarage();

}  // namespace game
