#pragma once
#include <string>

namespace game {

// Choices and flags carried from one scene to the next, for the life of the
// process. Never saved; scene loads do not touch it. Every field starts with
// the value it has at process start.
struct GameConstants {
  static inline int selectedVehicle = 0;      // garage index of the chosen (unlocked) vehicle
  static inline int SelectedLevel = 0;        // career level picked in the menu grid
  static inline int BargainLevel = 0;         // seller skill level, pushed by the skill page
  static inline int PreviousCareerLevel = 0;  // last random ride layout drawn for levels 10+
  static inline bool Music = true;            // mirror of the music setting once a music player started
  static inline std::string SelectedMode;     // "CareerDayScene", "DayScene", "FreeMode", "Parking" or "Racing"
  static inline int ModeNumber = 0;           // 0: the dealership; otherwise the racing scene
  static inline bool AllModesUnlock = false;
  static inline bool GameStartFromHome = false;
  static inline bool GameVehicleChange = false;
  static inline bool GameNextRide = false;
  static inline bool CareerDayNextRide = false;
  static inline bool BackToModeSelection = false;
  static inline float CarPrice = 0.f;       // asking price of the listed car
  static inline float CarPriceOnBuy = 0.f;  // price paid for the car in hand
  static inline bool OneStuntPlayedAlready = false;

  // Back to the values at process start (tests run many "processes" in one).
  static void ResetForTests();
};

}  // namespace game
