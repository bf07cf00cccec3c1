#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RideSelectionManager;

// How a free ride scene uses its offers board. Where the ride controller
// would start a ride at once, the board comes up instead (Offer); accepting
// a card pays that card's fare and starts the ride of its passenger (even
// cards carry a woman: ride type 0, odd a man: 1) through the passenger
// bookkeeping; closing the board starts the ride the controller would have
// started, at its own fare.
class RideBoardBinding : public eng::Component {
 public:
  static inline eng::Ref<RideBoardBinding> Instance;

  eng::Ref<RideSelectionManager> board;
  int pendingRideType = 0;  // the ride the controller would have started

  // The controller's hook: shows the board and returns true when the scene
  // has one, else false (and the controller starts the ride itself).
  static bool Offer(int rideType);
  // The ride type of card `card` (the cards' fixed order).
  static int RideTypeOf(int card) { return card % 2; }

  void Accept(int card);
  void AcceptHint();
  void Close();
  bool shown() const;

  void Awake() override;

 private:
  void StartRide(int rideType);
};

}  // namespace game
