#pragma once
#include "engine/core/Routine.h"
#include "game/autoplay/BotMoves.h"

namespace game {

class AutoplayBot;

// The autoplay bot in the parking lot: it follows the route line to the
// glowing bay at walking pace, slower still over the last metres, and
// answers the panel that ends the level (now and then doubling the reward,
// then on, again or home). A failed level is tried again or left.
//
// What it checks of the game while it plays: one parking pays the level
// reward and bonus once (325 from a fresh load), a granted double adds twice
// the level reward once, and the parkings counter goes up by exactly one.
class ParkingGoals {
 public:
  explicit ParkingGoals(AutoplayBot& bot);

  // The lot's controller is there and the car is in the player's hands.
  static bool InLot();
  // A panel of the lot is up (complete, failed, pause, boost).
  static bool PanelShown();

  eng::Routine Park();
  eng::Routine AnswerPanels();

  bool ok = false;

 private:
  eng::Routine Tap(const char* path, float seconds = 3.f);
  eng::Routine Complete(int cashBefore, int parkedBefore);

  AutoplayBot& bot_;
  BotMoves moves_;
};

}  // namespace game
