#pragma once

namespace game {

// Registers what game/world/kit brings: its reflected types, and its scenes,
// systems and scenario commands where it has them. Called from RegisterGame
// (game/GameModules.h) in the game's order.
void RegisterKit();

}  // namespace game
