#pragma once
#include "game/rides/RideOffersBoard.h"

namespace game {

// A reduced ride offers board: no faces, names or hint, and no cancel guards
// (every cancel is taken). Its fares are shuffled once, when it starts; it
// shows N / 2 cards, the first after 0.5 s and then one every 0.25 s; its
// countdown fills at half the full board's speed (about 13.3 s) and ends
// without a sound; each top removal moves the next card to join on by one
// (never past the pool's last hidden card), and a card cancelled below the
// top comes back itself at the end of the list.
class Testing : public RideOffersBoard {
 public:
  void Awake() override;

 protected:
  Variant variant() const override {
    Variant v;
    v.revealLess = 0;
    v.revealStep = 0.25f;
    v.fillPerSecond = 0.075f;
    v.completeSound = false;
    v.guards = false;
    v.refillGrows = true;
    v.keepCancelled = true;
    return v;
  }
};

}  // namespace game
