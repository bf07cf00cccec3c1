#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/autoplay/InvariantChecker.h"

namespace game {

class AutoplayBot;
class RacingManager;

// The autoplay bot at the sprint: it watches or skips the opening, drives
// the race on a player's pedals (a clean line, or now and then flat out and
// careless, backing off whatever it ran into), sometimes pauses, and at the
// end sometimes doubles the reward before going home or racing again.
class BotRace {
 public:
  static constexpr double kGoalSeconds = 300.0;

  static eng::Routine Play(AutoplayBot& bot);
  // From the menu: the modes page, then the racing card.
  static eng::Routine Enter(AutoplayBot& bot);
};

// The race's payments as the bot checks them every frame: the finish pays
// once, the place reward its place's (2000 first, 1000 any other), and the
// doubled reward at most once, only after the finish.
class RacePayments {
 public:
  std::optional<InvariantChecker::Violation> Check(int frame, const std::string& scene);

 private:
  const RacingManager* race_ = nullptr;
};

}  // namespace game
