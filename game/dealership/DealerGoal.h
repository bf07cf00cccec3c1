#pragma once
#include <string>

namespace game {

// The dealership's next step for the goal line: from what the player holds
// and where the trade stands, the line's text and what the world marker
// stands over. The road of one sale: find a car by the road, drive it to
// the lot, list it on the office computer, talk to the buyer who comes.
struct DealerGoal {
  enum class Target { None, Seller, Lot, Computer, Buyer, Finish };
  struct State {
    bool onStuntCourse = false;
    bool driving = false;
    bool carInHand = false;  // bought and on the lot, not sold yet
    bool listed = false;
    bool buyerHere = false;  // a buyer is shown walking in or waiting
    int sold = 0;            // cars sold this visit
  };

  std::string text;
  Target target = Target::None;

  static DealerGoal For(const State& s);
  // The toast that answers the step from `before` to `now` (empty: none);
  // `cashGained` is what the cash rose by meanwhile.
  static std::string Answer(const State& before, const State& now, int cashGained);
};

}  // namespace game
