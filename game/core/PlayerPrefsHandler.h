#pragma once
#include <string>

namespace game {

// The names of every key the game keeps in the persistent store, in one place:
// code that reads or writes a key takes its name from here and never spells
// the string itself. Fixed when the class is first used; they never change.
//
// Per-vehicle and per-level keys are the base name followed directly by the
// index in decimal digits, with no separator and no leading zeros
// (Composed(SpeedCounter, 12) is "SpeedCounter12"); indices count from 0.
struct PlayerPrefsHandler {
  static inline const std::string isFirstTime = "FirstTime";  // int; only its presence is tested
  static inline const std::string sound = "Sound";            // string "ON" / "OFF"
  static inline const std::string music = "Music";            // string "ON" / "OFF"
  static inline const std::string vibration = "Vibration";    // string "ON" / "OFF"
  static inline const std::string money = "Money";            // int, the cash balance
  static inline const std::string CompletedRides = "CompletedRides";
  static inline const std::string CompletedParkingRides = "CompletedParkingRides";
  static inline const std::string SpeedCounter = "SpeedCounter";              // + vehicle index
  static inline const std::string BrakeCounter = "BrakeCounter";              // + vehicle index
  static inline const std::string GripCounter = "GripCounter";                // + vehicle index
  static inline const std::string HandlingCounter = "HandlingCounter";        // + vehicle index
  static inline const std::string UnlockVideoCounter = "UnlockVideoCounter";  // + vehicle index
  static inline const std::string NightModeVideoCount = "NightModeVideoCount";
  static inline const std::string FirstFiveRidesCount = "FirstFiveRidesCount";
  static inline const std::string RideTutorial = "RideTutorial";
  static inline const std::string ScriptedStopsPaid = "ScriptedStopsPaid";  // + career level index: its stops paid so far
  static inline const std::string CM_Levels = "CM_Levels";  // alone: career progress; + level index: unlocked by advert
  static inline const std::string Post_Title = "Post_Title";      // string; its presence marks a titled listing
  static inline const std::string Car_Sell = "Car_Sell";          // int
  static inline const std::string Car_ForSalePrice = "SalePrice"; // float
  static inline const std::string BrandTitle = "BrandTitle";
  static inline const std::string ModelNumber = "ModelNumber";
  static inline const std::string YearNumber = "YearNumber";
  static inline const std::string Kilometer = "Kilometer";
  static inline const std::string SkillLevel = "SkillLevel";  // int; the one key read with default 1

  // The default "SkillLevel" is read with.
  static constexpr int kSkillLevelDefault = 1;

  // base + index in decimal: Composed(SpeedCounter, 1) == "SpeedCounter1".
  static std::string Composed(const std::string& base, int index);
};

}  // namespace game
