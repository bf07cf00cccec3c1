#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/autoplay/BotMoves.h"

namespace game {

class AutoplayBot;
class Manager;

// The autoplay bot in the ride scenes (free drive, day, night, career
// day): it walks the intro driver to the ring by the car, starts the engine,
// follows the route line to the passenger and on to the drop-off, and
// answers whatever comes up as a player would: the free ride's offers
// board (a card or the hint), a fuel bay when the tank runs low, the task
// and success panels
// (now and then doubling the fare), a fuel bay (paying, watching or driving
// on), running dry (refuel or give up), the day's end (continue or let it
// fail), the cash offer, pause. From the menu it goes by the open-world or
// free-ride card, once the mode chain has opened one, into the garage.
//
// The career day comes from the menu's Career Days card: a level of the
// grid (the next one, now and then one played before), the dealership, and
// its bus stop's "Career day". Some runs let things go wrong on purpose: a
// dry run never pays for fuel and gives up when the tank is empty; a late
// one now and then sits out a career day until the clock has run down and
// lets the continue offer lapse.
//
// What it checks of the game while it plays: a drop-off pays the fare and
// its bonus once (any other change since the pickup a whole cash offer or
// refuel), the rides counter goes up by exactly one, the first-five counter
// stops at five, and a doubled fare pays twice the fare at most once. A
// career level moves "CM_Levels" on by one only from the furthest level
// (a replayed one leaves it and selects the level after the one played),
// never past 50, and leaves the ride counters alone. A failed ride names
// the reason the bot brought about ("OutOfFuel", "OutOfTime") on its panel,
// pays nothing and moves no counter.
class RideGoals {
 public:
  static constexpr const char* kCareerDayButton = "ModesPanel/ModeCareerDayScene";

  explicit RideGoals(AutoplayBot& bot);
  ~RideGoals();
  RideGoals(const RideGoals&) = delete;
  RideGoals& operator=(const RideGoals&) = delete;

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

  // From the menu: the Career Days card and a level of its grid; the
  // dealership then takes the bus stop to the career day (careerDayWanted).
  eng::Routine CareerDays();

  eng::Routine Play();
  eng::Routine AnswerPanels();

  bool ok = false;
  bool careerDayWanted = false;

 private:
  eng::Routine Tap(const char* path, float seconds = 3.f);
  eng::Routine WalkToCar();
  eng::Routine Drive();
  // What stood when a leg of the ride began (or the car reached its point).
  struct Step {
    const Manager* ride = nullptr;
    int cash = 0, bonus = 0, task = 0, level = 0, selected = 0;
    int rides = 0, firstFive = 0, careerLevels = 0;
    std::vector<int> changes;  // cash changes since, as the cash component reported them
  };
  Step Snapshot() const;
  eng::Routine Success(Step before);
  eng::Routine Double();
  eng::Routine TakeOffer();
  // A career day sat out with the car in hand until the clock runs down.
  eng::Routine SitOutTheDay();
  // Low on fuel: off the route to the nearest fuel bay, into it from the far lane.
  static bool FuelLow();
  eng::Routine DriveToFuel();
  void CheckFailure(const Manager& m);

  AutoplayBot& bot_;
  BotMoves moves_;
  bool offerTaken_ = false;
  bool dryRun_ = false;     // this run never pays for fuel
  bool lateRun_ = false;    // this run sits out some career days
  const Manager* visit_ = nullptr;  // the ride visit the plan below is for
  bool sitOut_ = false;     // this visit's day is sat out
  double nextFuelTrip_ = 0.0;  // clock before which no fuel trip is tried again
  std::string failureDue_;  // the reason the bot brought about, until its panel shows
  Step step_;
  std::uint64_t cashSub_ = 0;
};

}  // namespace game
