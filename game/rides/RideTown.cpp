#include "game/rides/RideTown.h"
#include "game/world/TownLife.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/rides/MoveOutFromVehicle.h"
#include "game/rides/MoveTowardsDestination.h"
#include "game/rides/MoveTowardsVehicle.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/Player.h"
#include "game/rides/RideTownPlan.h"
#include "game/rides/UpdateGPS.h"
#include "game/world/NavFootprint.h"
#include "game/world/Waypoint.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownBuilder.h"

namespace game {

namespace {

using eng::SceneObject;
using Spot = RideTownPlan::Spot;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }

glm::vec3 Ahead(float yaw, float metres) {
  const glm::vec2 f = TownLayout::Forward(yaw);
  return glm::vec3(f.x, 0.f, f.y) * metres;
}

SceneObject* Marker(SceneObject* parent, const std::string& name, glm::vec3 at, float yaw = 0.f) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetPositionAndRotation(at, Yaw(yaw));
  return o;
}

eng::BoxCollider* TriggerBox(SceneObject* o, glm::vec3 size) {
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = {0.f, size.y * 0.5f, 0.f};
  return box;
}

void Rides(SceneObject* parent, const std::string& prefix, const std::vector<RideTownPlan::Ride>& rides,
           std::vector<eng::Ref<SceneObject>>& list, std::vector<std::pair<glm::vec3, SceneObject*>>& made) {
  for (std::size_t i = 0; i < rides.size(); ++i) {
    const std::string n = prefix + std::to_string(i);
    PassengersPosition* pickup = RideTown::Point(parent, n + "Pickup", rides[i].pickup, GameScenario::Pick, KitPalette::kGoal);
    PassengersPosition* drop = RideTown::Point(parent, n + "Drop", rides[i].drop, GameScenario::Drop, KitPalette::kGoalRing);
    auto* gps = pickup->gameObject().AddComponent<UpdateGPS>();
    gps->destinationpPoint = &drop->gameObject();
    pickup->updateGPS = gps;
    list.emplace_back(&pickup->gameObject());
    made.emplace_back(rides[i].pickup.stop, &pickup->gameObject());
  }
}

// A passenger: a kit person with the walk, sit and bend parameters, a
// capsule (a trigger while boarding), and the three walks, all idle.
SceneObject* Passenger(SceneObject* parent, const std::string& name, std::uint32_t seed, bool female) {
  PersonModel::Look look = PersonModel::RandomLook(seed);
  look.hairStyle = female ? 1 : 0;
  SceneObject* p = PersonModel::Build(parent, look, glm::vec3(0.f), 0.f, name);
  auto* anim = p->AddComponent<eng::Animator>();
  for (const char* b : {"Move", "Sit", "Bend"}) anim->AddParameter(b, eng::AnimatorParameterType::Bool);
  auto* capsule = p->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->center = {0.f, 0.9f, 0.f};
  auto* toVehicle = p->AddComponent<MoveTowardsVehicle>();
  toVehicle->animator = anim;
  toVehicle->SetEnabled(false);
  auto* toDrop = p->AddComponent<MoveTowardsDestination>();
  toDrop->animator = anim;
  toDrop->capsuleCollider = capsule;
  toDrop->parentPassenger = &parent->transform();
  toDrop->SetEnabled(false);
  auto* out = p->AddComponent<MoveOutFromVehicle>();
  out->moveTowardsDestination = toDrop;
  out->parentPassenger = &parent->transform();
  out->SetEnabled(false);
  p->SetActive(false);
  return p;
}

// A fuel bay on the kerb lane: the volume (tag "Fuel"), a pump on the
// pavement and an amber ring on the road.
void FuelBay(SceneObject* parent, const std::string& name, const Spot& spot) {
  SceneObject* o = Marker(parent, name, spot.stop + glm::vec3(0.f, 0.05f, 0.f), spot.yaw);
  o->SetTag(Player::kFuelTag);
  TriggerBox(o, {4.f, 2.5f, 6.f});
  // The route line keeps to the far lane past the bay, so a car following it
  // to a passenger is not stopped at a pump it never asked for: the bake sees
  // a block from the centre line over the bay's lane and the pavement beside
  // it (a kerb is low enough for the bake to cross).
  glm::vec3 kerbward = spot.wait - spot.stop;
  kerbward.y = 0.f;
  kerbward = glm::length(kerbward) > 1e-3f ? glm::normalize(kerbward) : glm::vec3(0.f);
  constexpr float kFromCentreLine = RoadKit::kLaneOffset, kPastPavement = 8.f;
  NavFootprint::On(Marker(o, "RouteKeepsClear", spot.stop + kerbward * ((kPastPavement - kFromCentreLine) * 0.5f), spot.yaw),
                   {kFromCentreLine + kPastPavement, 2.5f, 8.f});
  const auto pump = KitMeshes::Get("Ride/FuelPump", [] {
    eng::MeshData box = eng::MeshFactory::Box({0.8f, 1.8f, 0.6f});
    for (glm::vec3& p : box.positions) p.y += 0.9f;
    return box;
  });
  KitMeshes::Part(parent, name + "Pump", pump, glm::vec4(0.85f, 0.2f, 0.15f, 1.f), spot.wait, spot.yaw, true, true);
  PropKit::GoalRing(o, glm::vec3(0.f, 0.03f, 0.f), glm::vec4(1.f, 0.55f, 0.1f, 1.f), 3.f);
  PropKit::GoalArrow(o, glm::vec3(0.f, 3.2f, 0.f), glm::vec4(1.f, 0.55f, 0.1f, 1.f));
}

// Night: a dim blue moon, a dark sky and fog, and a warm pool of light on
// the ground under every street lamp.
void NightSky(SceneObject* root, const TownLayout& town) {
  SceneObject* sun = KitSky::Daylight(root);
  if (auto* light = sun->GetComponent<eng::Light>()) {
    light->intensity = 0.22f;
    light->color = {0.55f, 0.65f, 1.f};
    light->shadows = false;  // too dim for its shadows to show; the lamps light the night
  }
  eng::RenderSettings::ambientLight = {0.16f, 0.18f, 0.28f};
  eng::RenderSettings::fogColor = {0.04f, 0.05f, 0.1f};
  eng::RenderSettings::fogStartDistance = 40.f;
  eng::RenderSettings::fogEndDistance = 220.f;
  const auto pool = KitMeshes::Get("Ride/LampPool", [] {
    eng::MeshData disc = eng::MeshFactory::Cylinder(3.2f, 0.02f, 20);
    return disc;
  });
  const glm::vec3 warm(1.f, 0.78f, 0.45f);
  for (const auto& prop : town.props) {
    if (prop.kind != TownLayout::PropKind::StreetLamp) continue;
    const glm::vec3 under = prop.position + Ahead(prop.yaw, 1.45f) + glm::vec3(0.f, 0.17f, 0.f);
    KitMeshes::Part(root, "LampPool", pool, glm::vec4(warm * 0.5f, 1.f), under, 0.f, true, false, warm * 0.55f);
  }
}

}  // namespace

// A passenger point on its lane: the volume the vehicle drives into (tag
// "CheckPoint"), the waiting spot on the pavement facing the road, and its
// markers (an arrow over the lane, a ring on it).
PassengersPosition* RideTown::Point(SceneObject* parent, const std::string& name, const Spot& spot, GameScenario scenario,
                          const glm::vec4& colour) {
  SceneObject* o = Marker(parent, name, spot.stop + glm::vec3(0.f, 0.05f, 0.f), spot.yaw);
  o->SetTag(PassengersPosition::kTag);
  TriggerBox(o, {4.f, 2.5f, 6.f});
  auto* point = o->AddComponent<PassengersPosition>();
  point->scenario = scenario;
  point->trigger = o->GetComponent<eng::BoxCollider>();
  SceneObject* wait = Marker(o, "Wait", spot.wait, spot.yaw - 90.f);  // facing the road
  point->positions = {&wait->transform()};
  if (scenario == GameScenario::Drop) {
    // Out of the door, across the pavement to the buildings' side.
    const glm::vec2 f = TownLayout::Forward(spot.yaw + 90.f);
    point->dropPosition = &Marker(o, "DropPosition", spot.wait + glm::vec3(f.x, 0.f, f.y) * 2.5f, spot.yaw + 90.f)->transform();
  }
  // The ring on the kerb; the scene's world marker floats over the point it is waiting at.
  point->toDisableObjects = {PropKit::GoalRing(o, glm::vec3(0.f, 0.03f, 0.f), colour, 3.f)};
  o->SetActive(false);
  return point;
}

RideTown::Built RideTown::Build(eng::Scene& scene, const RideTownPlan& plan, PassengerManager& pm, bool night) {
  Built out;
  SceneObject* world = scene.CreateObject("Environment");
  TownBuilder::Build(plan.town, world);
  if (eng::Transform* ground = world->transform().Find("Town/Ground"))
    for (auto* box : ground->gameObject().GetComponents<eng::BoxCollider>()) box->walkable = false;
  if (night) NightSky(world, plan.town);
  else KitSky::Daylight(world);
  out.environment = world;

  // The stations the side test measures from.
  SceneObject* places = scene.CreateObject("RidePlaces");
  pm.northStation = &Marker(places, "NorthStation", plan.northStation)->transform();
  pm.southStation = &Marker(places, "SouthStation", plan.southStation)->transform();

  // Passenger points: each side's high- and low-fare lists; the starter five are among them.
  SceneObject* points = scene.CreateObject("PassengerPoints");
  std::vector<std::pair<glm::vec3, SceneObject*>> made;
  Rides(points, "NorthHigh", plan.northHighFare, pm.northSideRides.highFarePickupPoints, made);
  Rides(points, "NorthLow", plan.northLowFare, pm.northSideRides.lowFarePickupPoints, made);
  Rides(points, "SouthHigh", plan.southHighFare, pm.southSideRides.highFarePickupPoints, made);
  Rides(points, "SouthLow", plan.southLowFare, pm.southSideRides.lowFarePickupPoints, made);
  for (const RideTownPlan::Ride& r : plan.startFive)
    for (const auto& [at, object] : made)
      if (glm::distance(at, r.pickup.stop) < 0.01f) pm.startFiveRides.emplace_back(object);

  // The passengers, and the one each career point has of its own.
  SceneObject* passengers = scene.CreateObject("Passengers");
  pm.parentPassenger = &passengers->transform();
  for (int i = 0; i < kPassengersPerPool; ++i) {
    pm.passengersFemale.emplace_back(Passenger(passengers, "Female" + std::to_string(i), 700u + static_cast<std::uint32_t>(i), true));
    pm.passengersMale.emplace_back(Passenger(passengers, "Male" + std::to_string(i), 800u + static_cast<std::uint32_t>(i), false));
  }
  for (std::size_t i = 0; i < pm.northSideRides.highFarePickupPoints.size(); ++i) {
    auto* point = pm.northSideRides.highFarePickupPoints[i]->GetComponent<PassengersPosition>();
    const auto& pool = i % 2 == 0 ? pm.passengersFemale : pm.passengersMale;
    point->passengersAtCheckPoint = {pool[(i / 2) % pool.size()]};
  }

  SceneObject* fuel = scene.CreateObject("FuelBays");
  for (std::size_t i = 0; i < plan.fuelStations.size(); ++i) FuelBay(fuel, "FuelBay" + std::to_string(i), plan.fuelStations[i]);

  for (std::size_t i = 0; i < plan.startPoses.size(); ++i)
    out.startPoses.emplace_back(
        &Marker(places, "StartPose" + std::to_string(i), plan.startPoses[i].stop + glm::vec3(0.f, 0.4f, 0.f), plan.startPoses[i].yaw)
             ->transform());

  // The intro: the seat trigger beside the parked vehicle's front door (on the pavement side).
  const Spot& intro = plan.introVehicle;
  SceneObject* area = Marker(places, "VehicleStartArea", intro.stop, intro.yaw);
  const glm::vec3 door = intro.stop + Ahead(intro.yaw + 90.f, 1.9f) + Ahead(intro.yaw, 0.4f);
  SceneObject* sit = Marker(area, "SitTrigger", door, intro.yaw);
  sit->SetTag("Sit");
  TriggerBox(sit, {1.6f, 2.f, 1.6f});
  out.sitMarker = PropKit::GoalRing(area, area->transform().InverseTransformPoint(door) + glm::vec3(0.f, 0.05f, 0.f),
                                         KitPalette::kGoalRing, 1.2f);
  out.startArea = area;
  return out;
}

void RideTown::TownLife(eng::Scene& scene, const RideTownPlan& plan) {
  // Traffic round the ring road, buses among the cars.
  TownLife::TrafficLook look;
  look.styles = {CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Suv,
                 CarStyle::Taxi,  CarStyle::Pickup,    CarStyle::Bus};
  game::TownLife::Traffic(scene.CreateObject("Traffic"), plan.town, kTrafficCars, look);
  // People on the pavements of every third block, so they spread over the town.
  SceneObject* people = scene.CreateObject("Pedestrians");
  const int walkCount = static_cast<int>(plan.town.pedestrianPaths.size());
  for (int i = 0; i < kPedestrians && walkCount > 0; ++i) {
    const auto& p = plan.town.pedestrianPaths[static_cast<std::size_t>((i * 3) % walkCount)];
    Waypoint* walk = WorldPieces::Path(people, p.name + "_" + std::to_string(i), WorldPieces::Densify(p.points, 12.f),
                                       glm::vec4(0.3f, 0.6f, 1.f, 1.f));
    const int n = static_cast<int>(walk->points.size());
    WorldPieces::Pedestrian(people, "Pedestrian" + std::to_string(i), 900u + static_cast<std::uint32_t>(i), walk, (i * 5) % n,
                            i % 2 == 0 ? WorldPieces::Mode::Loop : WorldPieces::Mode::BackAndForth);
  }
}

}  // namespace game
