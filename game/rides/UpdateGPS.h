#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class PassengersPosition;

// On a pickup point: hands the boarded passenger to the paired drop point
// and points the navigation line at it.
class UpdateGPS : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> destinationpPoint;   // the paired drop point
  eng::Ref<PassengersPosition> passengersPosition;  // its PassengersPosition, taken when used

  void ChangeGPSDestination(eng::SceneObject* passenger);
};

}  // namespace game
