/*
 * Puts the offers board between the ride controller and the start of a ride. Offer remembers the
 * controller's ride type and opens the panel; Accept or Close then stops the board's countdown and
 * passes one ride type to the PassengerManager. Both ignore calls while the panel is not showing.
 */
#include "game/rides/RideBoardBinding.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/RideSelectionManager.h"

namespace game {

ENG_REFLECTION(RideBoardBinding) {
  using B = RideBoardBinding;
  t.Static("Instance", &B::Instance)
      .Field("board", &B::board)
      .Field("pendingRideType", &B::pendingRideType)
      .Property("shown", [](B& b) { return eng::Value(b.shown()); })
      .Op("Accept", &B::Accept)
      .Op("AcceptHint", &B::AcceptHint)
      .Op("Close", &B::Close);
}

void RideBoardBinding::Awake() { Instance = eng::Ref<RideBoardBinding>(this); }

// A missing instance, board or panel gives false before anything is changed, so the caller can
// still start the ride itself.
bool RideBoardBinding::Offer(int rideType) {
  RideBoardBinding* self = Instance.get();
  RideSelectionManager* b = self ? self->board.get() : nullptr;
  if (!b || !b->ridesPanel) return false;
  self->pendingRideType = rideType;
  b->ridesPanel->SetActive(true);
  b->StartRideBar();
  return true;
}

bool RideBoardBinding::shown() const { return board && board->ridesPanel && board->ridesPanel->activeSelf(); }

void RideBoardBinding::Accept(int card) {
  if (!shown()) return;
  // The card's fare is taken before the ride starts; card 3, for example, then starts ride type 3
  // % 2 = 1.
  board->AcceptFare(card);
  board->StopRiderBar();
  StartRide(RideTypeOf(card));
}

void RideBoardBinding::AcceptHint() { Accept(0); }

void RideBoardBinding::Close() {
  if (!shown()) return;
  board->StopRiderBar();
  StartRide(pendingRideType);
}

void RideBoardBinding::StartRide(int rideType) {
  if (PassengerManager* pm = PassengerManager::Instance.get()) pm->SelectRide(rideType);
}

}  // namespace game
