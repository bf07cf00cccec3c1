#pragma once

namespace game {

// Registers everything the game runs on: the engine (eng::RegisterEngine),
// then each folder of the game in the order of game/GameModules.cpp. Each
// folder's list of its types, scenes, systems and scenario commands is its
// own Register<Folder>() (game/dealership/DealershipModule.h, ...). Called
// from app/main and from the test programs' main before anything else; a
// second call does nothing.
void RegisterGame();

}  // namespace game
