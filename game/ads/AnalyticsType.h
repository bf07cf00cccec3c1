#pragma once

namespace game {

// What an analytics event is about. The game sends GameData events.
enum class AnalyticsType { Extras = 0, GameData = 1 };

// The member name ("Extras", "GameData").
const char* AnalyticsTypeName(AnalyticsType type);

}  // namespace game
