#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/TownLayout.h"

namespace eng {
class CarController;
class DrivingCamera;
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class DealershipPlan;
class SalePurchaseManager;

// The dealership scene's places, one builder each; DealershipScene::Build
// calls them in order. Each places its components and fills their scene
// fields, and hands the controller the pieces it keeps.
class DealershipBuilders {
 public:
  // Where the dealership stands in its town.
  struct Site {
    const TownLayout& town;
    const DealershipPlan& plan;
    TownLayout::Lot lot;  // the dealership's plot
    float yaw = 0.f;           // the dealership door's
  };

  // --- shared pieces ---
  // A car of the player's kind held still and out of the player's hands
  // until it is handed over (a seller's car when bought, a stunt car when its
  // stunt starts), tagged as a bought car is ("Vehicle").
  static eng::CarController* HeldCar(eng::SceneObject* parent, const std::string& name, CarStyle style, int paint,
                                     glm::vec3 at, float yaw);
  // A plain box part (counters, trays, dishes, the ramp), standing on its base; one shared mesh per size.
  static eng::SceneObject* BoxPart(eng::SceneObject* parent, const std::string& name, glm::vec3 size,
                                   const glm::vec4& colour, glm::vec3 at);
  // A label of the card of the car in hand.
  static eng::Text* RecordLabel(eng::SceneObject* card, const std::string& name);

  // --- places ---
  // The roadside sellers, each by a car of data/cars_for_sale.json, and their conversation screen.
  static void Sellers(eng::Scene& scene, const Site& site, SalePurchaseManager& m, eng::SceneObject* canvas);
  // The walk-in buyers waiting across the forecourt, their screen and the talk spot.
  static void Buyers(eng::Scene& scene, const Site& site, SalePurchaseManager& m, eng::SceneObject* canvas,
                     eng::SceneObject* buyerSpot);
  // The stunt course offered after a purchase, south of the town, and the
  // modes panel's stunt with its own cars.
  static void Stunts(eng::Scene& scene, const Site& site, SalePurchaseManager& m, eng::DrivingCamera* view);
  // The food stand by the dealership and the bed in front of the player's house.
  static void FoodAndBed(eng::Scene& scene, const Site& site, eng::SceneObject* mainCamera);
};

}  // namespace game
