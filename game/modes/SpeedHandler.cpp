/*
 * Shows the followed car's speed as text, refreshed by a routine at a fixed interval. Start picks
 * the vehicle and starts the routine; UpdateSpeedText and StopSpeedText restart and end it through
 * the stored handle.
 */
#include "game/modes/SpeedHandler.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"

namespace game {

ENG_REFLECTION(SpeedHandler) {
  t.Field("vehicles", &SpeedHandler::vehicles)
      .Field("textSpeed", &SpeedHandler::textSpeed)
      .Field("sceneName", &SpeedHandler::sceneName)
      .Field("ShowSpeed", &SpeedHandler::ShowSpeed)
      .Field("speed", &SpeedHandler::speed)
      .Field("interval", &SpeedHandler::interval)
      .Op("ChangeVehicle", &SpeedHandler::ChangeVehicle)
      .Op("UpdateSpeedText", &SpeedHandler::UpdateSpeedText)
      .Op("StopSpeedText", &SpeedHandler::StopSpeedText);
}

float SpeedHandler::Shown(float kmh) {
  // The two ranges meet at the limit, so the figure does not jump there. A true 60 gives 35 + 25 /
  // 10 = 37.5, written as "38".
  if (kmh > kCalmLimit) return kCalmLimit + (kmh - kCalmLimit) / 10.f;
  return kmh;
}

std::string SpeedHandler::TextFor(float kmh) { return eng::Format::Whole(Shown(kmh)); }

void SpeedHandler::Start() {
  sceneName = GameConstants::SelectedMode;
  ShowSpeed = true;
  ChangeVehicle(GameConstants::selectedVehicle);
  UpdateSpeedText();
}

// Switching the overlay off ends the refresh; switching it on again resumes it.
void SpeedHandler::OnEnable() {
  // The first enable comes before Start has chosen a vehicle, so it is left to Start to begin the
  // refresh.
  if (started() && ShowSpeed && !eng::Routines::IsRunning(refresh_)) UpdateSpeedText();
}

void SpeedHandler::ChangeVehicle(int number) {
  // A number outside the list keeps the vehicle followed so far.
  if (number < 0 || number >= static_cast<int>(vehicles.size())) return;
  vehicle_ = vehicles[static_cast<size_t>(number)];
}

void SpeedHandler::UpdateSpeedText() {
  if (refresh_) StopRoutine(refresh_);
  ShowSpeed = true;
  refresh_ = StartRoutine(Refresh());
}

void SpeedHandler::StopSpeedText() {
  ShowSpeed = false;
  if (refresh_) StopRoutine(refresh_);
  refresh_ = {};
}

eng::Routine SpeedHandler::Refresh() {
  while (ShowSpeed) {
    co_await eng::Seconds(interval);
    // The flag is public and may be cleared during the wait; this second test keeps the last value
    // from being overwritten.
    if (!ShowSpeed) break;
    ShowNow();
  }
}

void SpeedHandler::ShowNow() {
  const eng::CarController* car = vehicle_.get();
  if (!car) return;
  speed = Shown(car->speed);
  // The text is made from the true speed, because the stored one is already scaled: 85 would
  // become 40 and then 35.5.
  if (eng::Text* label = textSpeed.get()) label->text = TextFor(car->speed);
}

}  // namespace game
