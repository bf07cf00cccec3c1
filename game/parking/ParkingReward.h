#pragma once

namespace game {

// What one completed parking pays. The level reward is fixed; the bonus
// starts at 50 on every load and grows by 25 with the completion, so the
// first (and only) completion of a load pays 250 + 75 = 325. The double
// reward offered for an advert is twice the level reward, paid on top.
struct ParkingReward {
  static constexpr int kRideReward = 250;
  static constexpr int kBonusReward = 50;
  static constexpr int kBonusRaise = 25;

  int rideReward = kRideReward;
  int bonusReward = kBonusReward;

  // Raises the bonus for a completion; returns what that completion pays.
  int Complete() {
    bonusReward += kBonusRaise;
    return rideReward + bonusReward;
  }
  int DoubleReward() const { return 2 * rideReward; }
};

}  // namespace game
