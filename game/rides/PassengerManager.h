#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rides/RidesChoice.h"

namespace eng {
class SceneObject;
}

namespace game {

class GpsHandler;
class PassengersPosition;

// The passenger bookkeeping of a ride scene: chooses where the next
// passenger waits (PickupChoice's rules), puts a passenger there, and points
// the navigation line at the point.
class PassengerManager : public eng::Component {
 public:
  eng::Ref<eng::Transform> parentPassenger;
  std::vector<eng::Ref<eng::SceneObject>> passengersFemale;
  std::vector<eng::Ref<eng::SceneObject>> passengersMale;
  RidesChoice northSideRides;
  RidesChoice southSideRides;
  std::vector<eng::Ref<eng::SceneObject>> startFiveRides;
  eng::Ref<eng::Transform> northStation;
  eng::Ref<eng::Transform> southStation;
  eng::Ref<eng::Transform> vehicleCurrentPosition;
  eng::Ref<GpsHandler> gpsHandler;
  eng::Ref<eng::SceneObject> mapCamera;
  eng::Ref<PassengersPosition> passengersPosition;  // the last chosen pickup point
  static inline int previousRide = -1;
  int startRidesCount = 0;
  static inline eng::Ref<PassengerManager> Instance;

  void SelectRide(int rideType);
  void SelectLevelRide();
  void GPSTaregt(eng::Transform* target);

  void Awake() override;

 private:
  void SwitchOn(eng::SceneObject* point);
};

}  // namespace game
