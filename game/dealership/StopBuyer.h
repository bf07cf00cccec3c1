#pragma once
#include "engine/core/Component.h"

namespace game {

// The spot where walk-in buyers stop: a buyer (tag "Buyer") entering it stops
// walking and turns to face the way this trigger faces.
class StopBuyer : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
