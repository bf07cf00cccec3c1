#pragma once
#include <string>

namespace game {

// The game's name, as the window, the boot screen, the menu and the house
// adverts show it.
inline const std::string kGameTitle = "Tyrekick Town";

}  // namespace game
