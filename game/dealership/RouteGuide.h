#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class SceneObject;
}

namespace game {

class GpsHandler;
class MapLookAtCamera;

// Where the dealership points the player: the route line's ends and what the
// minimap follows. On foot the line leads from the character to the bus stop
// (hidden while a car is listed: the buyer comes to the dealership), with a
// car bought it leads the car home, with a buyer called it leads the
// character to where the buyer waits. No state: the line and the map camera
// hold it.
class RouteGuide {
 public:
  struct Parts {
    eng::Ref<GpsHandler> line;
    eng::Ref<MapLookAtCamera> map;        // the minimap's camera script
    eng::Ref<eng::SceneObject> mapCamera;  // its object, on whenever a target is set
    eng::Ref<eng::SceneObject> driver;     // the on-foot character
    eng::Ref<eng::Transform> busStop;
    eng::Ref<eng::Transform> home;
    eng::Ref<eng::Transform> buyerSpot;
  };

  // On foot: line from the character to the bus stop, the map on the character.
  static void OnFoot(const Parts& p, bool listed);
  // A car bought: line from `car` to the dealership, the map on the car.
  static void CarHome(const Parts& p, eng::Transform* car);
  // The map on the character (the line stays as it is).
  static void MapOnDriver(const Parts& p);
  static void MapOn(const Parts& p, eng::Transform* target);
  // A buyer called: line from the character to the buyer's spot.
  static void ToBuyer(const Parts& p);
};

}  // namespace game
