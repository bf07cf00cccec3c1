/*
 * Builds a numbered store key from a base name and index.
 */
#include "game/core/PlayerPrefsHandler.h"

namespace game {

std::string PlayerPrefsHandler::Composed(const std::string& base, int index) { return base + std::to_string(index); }

}  // namespace game
