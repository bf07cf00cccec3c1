#include "game/rides/Testing.h"

#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(Testing) { t.Base<RideOffersBoard>(); }

// The fares are shuffled once, before the buttons are bound.
void Testing::Awake() {
  Shuffle(ridesFare);
  RideOffersBoard::Awake();
}

}  // namespace game
