/*
 * Tests a world position against the yard's rectangle and lowest height.
 */
#include "game/parking/ParkingFailure.h"

#include <cmath>

namespace game {

bool ParkingFailure::IsOutside(const glm::vec3& position) const {
  // NaN fails each comparison below, so without this test it would count as inside.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return true;
  if (position.y < lowestY) return true;
  return std::fabs(position.x - lotCenter.x) > lotHalfSize.x || std::fabs(position.z - lotCenter.y) > lotHalfSize.y;
}

}  // namespace game
