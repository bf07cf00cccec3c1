#pragma once
#include "engine/core/Component.h"

namespace game {

// The sale record of one car of the auction. The car's object also carries
// an Animator (disabled until the car is revealed; its first state rolls the
// car out of its bay) and an AudioSource (the engine, played on the reveal).
// The object's name, in upper case, is the car's name in every announcement.
class Cars : public eng::Component {
 public:
  int PurchasingPrice = 0;  // cash the player paid for the car (the information board shows it)
  int Price = 0;            // cash: announced, then raised by the player's starting-price choice
  // One of the player's cars in hand: once paid for, it leaves their stock.
  bool playersOwn = false;
};

}  // namespace game
