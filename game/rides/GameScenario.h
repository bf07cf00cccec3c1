#pragma once

namespace game {

// What a passenger point is: where a passenger waits, or where one gets out.
enum class GameScenario { Pick = 0, Drop = 1 };

}  // namespace game
