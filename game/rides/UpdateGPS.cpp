#include "game/rides/UpdateGPS.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/PassengersPosition.h"

namespace game {

ENG_REFLECTION(UpdateGPS) {
  using U = UpdateGPS;
  t.Field("destinationpPoint", &U::destinationpPoint).Field("passengersPosition", &U::passengersPosition);
}

void UpdateGPS::ChangeGPSDestination(eng::SceneObject* passenger) {
  if (!destinationpPoint) return;
  passengersPosition = destinationpPoint->GetComponent<PassengersPosition>();
  if (passengersPosition) {
    auto& list = passengersPosition->passengersAtCheckPoint;
    if (list.empty()) list.emplace_back(passenger);
    else list[0] = passenger;
  }
  // Switching on collects the passenger's walking parts (a point already on is switched off and on again).
  destinationpPoint->SetActive(false);
  destinationpPoint->SetActive(true);
  if (PassengerManager* pm = PassengerManager::Instance.get()) pm->GPSTaregt(&destinationpPoint->transform());
}

}  // namespace game
