#pragma once

namespace game {

// The names of the ride scenes and what each changes: "CareerDayScene" has
// career levels with the day clock and tasks; "FreeMode" reloads itself for
// the next ride; "DayScene" and "NightScene" (the same town lit at night)
// are free rides.
struct RideScenes {
  static constexpr const char* kCareerDay = "CareerDayScene";
  static constexpr const char* kDay = "DayScene";
  static constexpr const char* kFree = "FreeMode";
  static constexpr const char* kNight = "NightScene";
  static constexpr const char* kMain = "Main";
};

}  // namespace game
