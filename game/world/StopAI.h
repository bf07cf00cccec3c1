#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Movement;

// On a traffic car, with a trigger volume ahead of it: the car stands while
// the player or another traffic car is in the volume, and drives on when it
// leaves. The wheels of every traffic car read the one shared RotateTyre
// flag, so they all stand while the last change came from a stopping car.
class StopAI : public eng::Component {
 public:
  static inline bool RotateTyre = true;  // shared by all traffic cars' wheels
  eng::Ref<Movement> movement;           // the follower of this car, taken at start

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
