/*
 * Turns collisions and a per-frame position test into LevelFailed calls, as long as the level is
 * undecided.
 */
#include "game/parking/ParkingFailureWatch.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/parking/ParkingManager.h"

namespace game {

ENG_REFLECTION(ParkingFailureWatch) {
  t.Field("lastImpactKmh", &ParkingFailureWatch::lastImpactKmh);
}

bool ParkingFailureWatch::Watching() const {
  const ParkingManager* m = ParkingManager::Instance.get();
  return m && !m->parked() && !m->failed();
}

void ParkingFailureWatch::OnCollisionEnter(const eng::Collision& collision) {
  if (!Watching() || std::fabs(collision.normal.y) >= kGroundNormalY) return;
  // Only speed along the normal counts: scraping a fence at 10 m/s with 2 m/s into it gives 7.2
  // km/h, below the default 20.
  const float closing = std::fabs(glm::dot(collision.relativeVelocity, collision.normal));
  lastImpactKmh = closing * 3.6f;
  if (rules.IsHardHit(closing)) ParkingManager::Instance->LevelFailed();
}

void ParkingFailureWatch::Update() {
  if (Watching() && rules.IsOutside(transform().position())) ParkingManager::Instance->LevelFailed();
}

}  // namespace game
