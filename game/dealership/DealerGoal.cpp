/*
 * Picks the goal line and the toast by the first test that matches, so the order of the tests is
 * their priority: the stunt course outranks driving, and driving outranks a listed car.
 */
#include "game/dealership/DealerGoal.h"

namespace game {

DealerGoal DealerGoal::For(const State& s) {
  using T = Target;
  if (s.onStuntCourse) return {"Drive the course to the finish", T::Finish};
  if (s.driving) return {"Drive it to your lot", T::Lot};
  if (s.listed && s.buyerHere) return {"A buyer is coming: talk to them", T::Buyer};
  if (s.listed) return {"Listed: a buyer is on the way", T::None};
  if (s.carInHand) return {"List it on the office computer", T::Computer};
  return {"Find a car for sale by the road", T::Seller};
}

std::string DealerGoal::Answer(const State& before, const State& now, int cashGained) {
  // Tested first so that a sale wins over other changes in the same step; a gain of 500 reads
  // "Sold: +500".
  if (now.sold > before.sold) return "Sold: +" + std::to_string(cashGained);
  if (!before.listed && now.listed) return "Listed: a buyer is on the way";
  if (!before.buyerHere && now.buyerHere && now.listed) return "A buyer is here: talk to them";
  if (before.driving && !before.onStuntCourse && !now.driving && now.carInHand) return "Delivered: the car is on your lot";
  return "";
}

}  // namespace game
