/*
 * Adds the level reward and the freshly raised bonus to money.
 */
#include "game/parking/ParkingReward.h"

namespace game {

int ParkingReward::Pay(int money) {
  bonusReward += kBonusRaise;
  return money + rideReward + bonusReward;
}

}  // namespace game
