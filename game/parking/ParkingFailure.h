#pragma once
#include <glm/glm.hpp>

namespace game {

// What fails a parking level. The lot is a fenced yard: the level is lost
// when the car hits something hard (an obstacle, a parked car, the fence or
// a wall at `hardHitKmh` or more of closing speed) or when it leaves the yard
// (through a gap, over the fence, or falling off the world). Light bumps are
// part of parking and cost nothing.
struct ParkingFailure {
  float hardHitKmh = 20.f;             // closing speed of a collision that fails the level
  glm::vec2 lotCenter{0.f};            // x, z of the yard's middle (world)
  glm::vec2 lotHalfSize{20.f, 15.f};   // half its width (x) and depth (z), m
  float lowestY = -5.f;                // below this the car has fallen off the world

  // A collision with `relativeSpeed` m/s of closing speed.
  bool IsHardHit(float relativeSpeedMs) const { return relativeSpeedMs * 3.6f >= hardHitKmh; }
  // A car at `position` (world) is no longer in the yard.
  bool IsOutside(const glm::vec3& position) const;
};

}  // namespace game
