/*
 * Registers the fields shared between scenes by name for reflection and puts them back to their
 * starting values between tests. The fields are static, so there is no object to create or
 * destroy: whatever one scene writes stays until something overwrites it or the reset runs.
 */
#include "game/core/GameConstants.h"

#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(GameConstants) {
  t.Static("selectedVehicle", &GameConstants::selectedVehicle)
      .Static("SelectedLevel", &GameConstants::SelectedLevel)
      .Static("BargainLevel", &GameConstants::BargainLevel)
      .Static("PreviousCareerLevel", &GameConstants::PreviousCareerLevel)
      .Static("Music", &GameConstants::Music)
      .Static("SelectedMode", &GameConstants::SelectedMode)
      .Static("ModeNumber", &GameConstants::ModeNumber)
      .Static("AllModesUnlock", &GameConstants::AllModesUnlock)
      .Static("GameStartFromHome", &GameConstants::GameStartFromHome)
      .Static("GameVehicleChange", &GameConstants::GameVehicleChange)
      .Static("GameNextRide", &GameConstants::GameNextRide)
      .Static("CareerDayNextRide", &GameConstants::CareerDayNextRide)
      .Static("BackToModeSelection", &GameConstants::BackToModeSelection)
      .Static("CarPrice", &GameConstants::CarPrice)
      .Static("CarPriceOnBuy", &GameConstants::CarPriceOnBuy)
      .Static("OneStuntPlayedAlready", &GameConstants::OneStuntPlayedAlready);
}

// The values repeat the header's initialisers by hand. A field added there needs a line here too,
// or its value leaks from one test into the next.
void GameConstants::ResetForTests() {
  selectedVehicle = 0;
  SelectedLevel = 0;
  BargainLevel = 0;
  PreviousCareerLevel = 0;
  // The one flag that starts true.
  Music = true;
  SelectedMode.clear();
  ModeNumber = 0;
  AllModesUnlock = false;
  GameStartFromHome = false;
  GameVehicleChange = false;
  GameNextRide = false;
  CareerDayNextRide = false;
  BackToModeSelection = false;
  CarPrice = 0.f;
  CarPriceOnBuy = 0.f;
  OneStuntPlayedAlready = false;
}

}  // namespace game
