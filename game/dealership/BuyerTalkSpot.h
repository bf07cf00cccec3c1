#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Buyer;

// The buyers' talk volume: a trigger moving with a walking figure is not
// reliably met by the character, so the player talks to a buyer at the spot
// where buyers stop. The spot hands the character's enter and exit to every
// called buyer (the buyers share one talk button, and only the one called
// for the listing stands there).
class BuyerTalkSpot : public eng::Component {
 public:
  std::vector<eng::Ref<Buyer>> buyers;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
