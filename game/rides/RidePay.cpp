/*
 * Lists a label's count-up values; a step below 1 becomes 1 so the loop ends.
 */
#include "game/rides/RidePay.h"

namespace game {

std::vector<int> RidePay::CountUp(int amount, int step) {
  std::vector<int> shown;
  if (step <= 0) step = 1;
  for (int value = 0; value < amount;) {
    value += step;
    shown.push_back(value);
  }
  shown.push_back(amount);
  return shown;
}

}  // namespace game
