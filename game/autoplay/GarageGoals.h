#pragma once
#include "engine/core/Routine.h"

namespace game {

class AutoplayBot;

// The autoplay bot in the garage, as a player: open it from the menu, spin
// the car, browse, buy the shown car when the cash covers it or watch an
// advert towards it, upgrade a spec, then play the chosen mode or go back.
// Each spend is checked against the cash it should cost (rule "cash").
class GarageGoals {
 public:
  explicit GarageGoals(AutoplayBot& bot) : bot_(bot) {}

  // From the menu's first page.
  eng::Routine Open();
  // In the garage.
  eng::Routine Shop();
  eng::Routine Leave();
  // Back from the menu's mode page (where the garage's back button leads).
  eng::Routine ModePageBack();

 private:
  eng::Routine Tap(const char* path, float seconds = 3.f);
  eng::Routine Pause(float seconds);
  // Taps `path` and expects the balance to fall by exactly `price` (or not at all when short).
  eng::Routine Spend(const char* path, int price, const char* what);

  AutoplayBot& bot_;
  bool ok_ = false;
};

}  // namespace game
