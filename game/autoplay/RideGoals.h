#pragma once
#include "engine/core/Routine.h"
#include "game/autoplay/BotMoves.h"

namespace game {

class AutoplayBot;

// The autoplay bot in the ride scenes (free drive, day, night, career
// day): it walks the intro driver to the ring by the car, starts the engine,
// follows the route line to the passenger and on to the drop-off, and
// answers whatever comes up as a player would: the free ride's offers
// board (a card or the hint), the task and success panels
// (now and then doubling the fare), a fuel bay (paying, watching or driving
// on), running dry (refuel or give up), the day's end (continue or let it
// fail), the cash offer, pause. From the menu it goes by the open-world or
// free-ride card, once the mode chain has opened one, into the garage.
//
// What it checks of the game while it plays: a drop-off pays the fare and
// its bonus once (any other change since the pickup a whole cash offer or
// refuel), the rides counter goes up by exactly one, the first-five counter
// stops at five, and a doubled fare pays twice the fare at most once.
class RideGoals {
 public:
  explicit RideGoals(AutoplayBot& bot);

  // A ride scene's controller is there.
  static bool InRide();
  // A ride panel a player has to answer is up.
  static bool PanelShown();
  // From the menu: the modes page, then an open ride card (false: none is open).
  static bool CanEnter();
  eng::Routine Enter();
  // In the garage with a ride mode chosen: back along the cars to one that
  // can be driven, then Play.
  static bool ChosenFromGarage();
  eng::Routine FromGarage();

  eng::Routine Play();
  eng::Routine AnswerPanels();

  bool ok = false;

 private:
  eng::Routine Tap(const char* path, float seconds = 3.f);
  eng::Routine WalkToCar();
  eng::Routine Drive();
  eng::Routine Success(int cashBefore, int ridesBefore, int firstFiveBefore);
  eng::Routine Double();
  eng::Routine TakeOffer();

  AutoplayBot& bot_;
  BotMoves moves_;
  bool offerTaken_ = false;
};

}  // namespace game
