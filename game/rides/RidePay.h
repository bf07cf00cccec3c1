#pragma once
#include <vector>

namespace game {

// What a ride pays. The fare is 250 unless the offers board set another;
// the bonus starts at 50 with every scene load and each payout first raises
// it by 25, then pays fare + bonus: 325, 350, 375 over a visit.
struct RidePay {
  static constexpr int kFare = 250;
  static constexpr int kStartBonus = 50;
  static constexpr int kBonusStep = 25;
  static constexpr int kFareCountStep = 5;  // the fare label counts up in fives
  static constexpr int kBonusCountStep = 1; // the bonus label in ones

  // The bonus paid with the next payout.
  static int NextBonus(int bonus) { return bonus + kBonusStep; }
  // The values a count-up label shows, one a frame, after its blank start:
  // step, 2 step, ... until at least `amount`, then `amount` itself
  // (252 in fives ends 250, 255, 252). An amount of 0 or less shows only itself.
  static std::vector<int> CountUp(int amount, int step);
};

}  // namespace game
