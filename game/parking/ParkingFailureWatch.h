#pragma once
#include "engine/core/Component.h"
#include "game/parking/ParkingFailure.h"

namespace eng {
struct Collision;
}

namespace game {

// The parking lot's failure events, on each drivable vehicle: a hard hit on
// anything standing in the yard (obstacles, parked cars, fence, walls) or
// the car leaving the yard fails the level through
// ParkingManager::LevelFailed. Contacts with the ground (mostly vertical
// normals: landing, kerbs) never count, and nothing counts once the car is
// parked in its spot.
class ParkingFailureWatch : public eng::Component {
 public:
  static constexpr float kGroundNormalY = 0.7f;  // a contact normal this upright is the ground

  ParkingFailure rules;
  float lastImpactKmh = 0.f;  // closing speed of the latest counted contact

  void OnCollisionEnter(const eng::Collision& collision) override;
  void Update() override;

 private:
  bool Watching() const;
};

}  // namespace game
