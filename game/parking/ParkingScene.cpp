/*
 * Assembles the parking scene in code from the lot's data: yard and surroundings, candidate
 * points, vehicles, cameras, screens and the route's navigation mesh. The controller is created
 * early, and the helpers then fill its public fields with what they make. It draws each load's
 * layout from those lists, so this code supplies choices and decides none of them. Some helpers
 * read what earlier ones stored: the cameras need the parking spot, and the screens need the
 * vehicles and the driving overlay. Baking comes last, when the solid pieces are in place.
 */
#include "game/parking/ParkingScene.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/OrbitCamera.h"
#include "game/core/GameAudios.h"
#include "game/core/SceneNames.h"
#include "game/modes/GoalLine.h"
#include "game/parking/ParkingFailureWatch.h"
#include "game/parking/ParkingLotData.h"
#include "game/parking/ParkingManager.h"
#include "game/parking/ParkingPanels.h"
#include "game/parking/VehicleController.h"
#include "game/world/DrivingRig.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/NavFootprint.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/VehicleRoster.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/LotProps.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"

namespace game {
namespace {

using eng::SceneObject;
using Lot = ParkingLotData;

// Lot data is a flat plan; its second coordinate becomes world z, so {3, 5} turns into {3, 0, 5}.
glm::vec3 Ground(glm::vec2 p) { return {p.x, 0.f, p.y}; }

// Wraps round the palette, so an index past the end still gives a valid colour.
glm::vec4 Paint(int i) { return KitPalette::kPaints[static_cast<size_t>(i) % KitPalette::kPaints.size()]; }

// A car standing still for good: a model with a solid box round it.
SceneObject* StandingCar(SceneObject* parent, CarStyle style, const glm::vec4& paint, glm::vec3 at, float yaw) {
  SceneObject* car = CarModel::Build(parent, style, paint, at, yaw);
  const CarModel::Dimensions d = CarModel::DimensionsOf(style);
  // The box is centred at half the car's height so that it reaches from the ground to the roof;
  // centred at zero, half of it would be buried.
  KitColliders::Solid(car, {0.f, d.height * 0.5f, 0.f}, {d.width, d.height, d.length});
  return car;
}

// The yard's edges: a brick wall north and east, a fence with planters
// south, and the fence of the west side broken by the gate onto the road.
void Edges(SceneObject* env, const Lot& lot) {
  // The yard is centred on the origin, so its edges lie at plus and minus these half sizes, with
  // north towards negative z.
  const float hx = lot.size.x * 0.5f, hz = lot.size.y * 0.5f;
  LotProps::Wall(env, {0.f, 0.f, -hz}, 0.f, lot.size.x);
  LotProps::Wall(env, {hx, 0.f, 0.f}, 90.f, lot.size.y);
  PropKit::Fence(env, {0.f, 0.f, hz}, 0.f, lot.size.x);
  // Length of each fence piece beside the gate. With hz 20 and a gate half width of 4, each is 16
  // long; centred at z -12 and 12 they cover -20 to -4 and 4 to 20, leaving an opening 8 wide.
  const float side = hz - lot.gateHalfWidth;
  PropKit::Fence(env, {-hx, 0.f, -hz + side * 0.5f}, 90.f, side);
  PropKit::Fence(env, {-hx, 0.f, hz - side * 0.5f}, 90.f, side);
  // One planter every 8 units. With hx 20, x runs -16, -8, 0, 8, 16 and the planters stand 2
  // further on, at -14 to 18; the upper limit keeps the last centre more than 1 unit inside the
  // edge.
  for (float x = -hx + 4.f; x < hx - 3.f; x += 8.f) LotProps::Planter(env, {x + 2.f, 0.f, hz - 1.f}, 0.f, 3.f);
  // Six lamps in two rows of three; those on the north side are turned half round to face the
  // opposite way from the south row.
  for (float x : {-hx + 1.f, 0.f, hx - 1.f})
    for (float z : {-hz + 1.f, hz - 2.2f}) PropKit::StreetLamp(env, {x, 0.f, z}, z < 0.f ? 180.f : 0.f);
}

// Beyond the yard: the road past the gate, grass, trees and a few houses.
void Surroundings(SceneObject* env, const Lot& lot) {
  const float hx = lot.size.x * 0.5f, hz = lot.size.y * 0.5f;
  RoadKit::Ground(env, {0.f, 0.f, 0.f}, {220.f, 220.f});
  // Half a tile beyond the west edge, so the road's near side meets the fence line and the gate
  // opens straight onto it.
  const float roadX = -hx - RoadKit::kTile * 0.5f;
  // Seven tiles centred on z 0, the same middle as the gate.
  for (int i = -3; i <= 3; ++i) RoadKit::Straight(env, {roadX, 0.f, RoadKit::kTile * static_cast<float>(i)}, 1);
  // Spaced 16 apart: houses at x -12, 4, 20 and 36 behind the north wall, trees at -16, 0, 16 and
  // 32 beyond the south fence. The index also varies the look of each.
  for (int i = 0; i < 4; ++i) {
    BuildingKit::House(env, {-12.f + 16.f * static_cast<float>(i), 0.f, -hz - 14.f}, 180.f, i % 3, i, i % 4);
    PropKit::Tree(env, {-16.f + 16.f * static_cast<float>(i), 0.f, hz + 7.f}, i % PropKit::kTreeKinds);
  }
  BuildingKit::Shop(env, {hx + 14.f, 0.f, 0.f}, -90.f, 1, 3, 2);
  BuildingKit::OfficeBlock(env, {roadX - 20.f, 0.f, -8.f}, -90.f, 3, 5);
}

// Everything here hangs under one object, which Build stores as the controller's environment.
SceneObject* Environment(eng::Scene& scene, const Lot& lot) {
  SceneObject* env = scene.CreateObject("Environment");
  Surroundings(env, lot);
  // Lowered by the pavement's height so the yard's surface comes out at y 0, the level that
  // Ground() gives to bays and points.
  RoadKit::Lot(env, {0.f, -RoadKit::kPavementTop, 0.f}, lot.size, RoadKit::LotSurface::Forecourt);
  for (const Lot::Row& row : lot.rows) RoadKit::ParkingBays(env, Ground(row.center), row.yaw, row.bays);
  Edges(env, lot);
  for (const Lot::Parked& p : lot.parked)
    StandingCar(env, p.style, Paint(p.paint), lot.BayCenter(p.bay), lot.BayYaw(p.bay));
  return env;
}

// One inactive template per kind; the controller places copies.
SceneObject* ObstacleTemplate(SceneObject* parent, const std::string& kind) {
  SceneObject* o = nullptr;
  if (kind == "Cones") o = LotProps::ConeRow(parent, glm::vec3(0.f), 0.f);
  else if (kind == "Barrier") o = LotProps::Barrier(parent, glm::vec3(0.f), 0.f);
  else {
    // A car's colour follows its style number, shifted by three: style 1 gets paint 4.
    for (int i = 0; i < CarModel::kStyleCount; ++i)
      if (kind == CarModel::StyleName(static_cast<CarStyle>(i)))
        o = StandingCar(parent, static_cast<CarStyle>(i), Paint(i + 3), glm::vec3(0.f), 90.f);
  }
  if (o) {
    o->SetName(kind);
    o->SetActive(false);
  }
  return o;
}

// The candidate poses, the obstacle templates, and the spot: its glowing
// frame and arrow, and the "FinishPoint" volume deep in the bay.
void Points(ParkingManager& m, eng::Scene& scene, const Lot& lot) {
  // Spawns, obstacle points and parking points share this root but go into separate lists, from
  // which the controller picks.
  SceneObject* root = scene.CreateObject("LevelPoints");
  // Spawn points are raised by 0.35, the same height at which Vehicles() builds the cars.
  for (size_t i = 0; i < lot.spawns.size(); ++i)
    m.SpawnPoints.emplace_back(&ScenePlaces::Marker(root, "SpawnPoint" + std::to_string(i),
                                                    Ground(lot.spawns[i].at) + glm::vec3(0.f, 0.35f, 0.f),
                                                    lot.spawns[i].yaw)->transform());
  for (size_t i = 0; i < lot.obstaclePoints.size(); ++i) {
    SceneObject* p = ScenePlaces::Marker(root, "ObstaclePoint" + std::to_string(i), Ground(lot.obstaclePoints[i].at),
                                         lot.obstaclePoints[i].yaw);
    // Whatever stands here, the route keeps round a car's length of it.
    NavFootprint::On(p, {2.6f, 1.5f, 4.8f});
    m.LevelObstaclesPoints.emplace_back(&p->transform());
  }
  SceneObject* templates = scene.CreateObject("LevelObstacles");
  // Unknown names are skipped, so LevelObstacles can be shorter than the list in the data; index
  // it by its own size.
  for (const std::string& kind : lot.obstacleTemplates)
    if (SceneObject* t = ObstacleTemplate(templates, kind)) m.LevelObstacles.emplace_back(&t->transform());
  for (size_t i = 0; i < lot.spots.size(); ++i)
    m.FinalParkingObjectPoints.emplace_back(&ScenePlaces::Marker(root, "ParkingPoint" + std::to_string(i),
                                                                 lot.BayCenter(lot.spots[i]),
                                                                 lot.BayYaw(lot.spots[i]))->transform());

  // Frame, arrow and finish volume are children built round the origin, so moving this one object
  // to a bay brings them all along.
  SceneObject* spot = scene.CreateObject("FinalParkingObject");
  // Slightly smaller than a bay, 0.3 in width and 0.2 in depth, so the frame sits inside the bay's
  // lines.
  LotProps::BayFrame(spot, glm::vec3(0.f), 0.f, {RoadKit::kBayWidth - 0.3f, RoadKit::kBayDepth - 0.2f},
                          KitPalette::kGoalRing);
  PropKit::GoalArrow(spot, {0.f, 2.6f, 0.f}, KitPalette::kGoal);
  SceneObject* finish = eng::SceneObject::Create("FinishPoint", spot);
  // Uses VehicleController's own constant, so the tag set here and the one that class refers to
  // cannot drift apart.
  finish->SetTag(VehicleController::kFinishTag);
  // Shifted along the spot's own z axis, so the offset turns with the spot when it takes a bay's
  // yaw.
  finish->transform().SetLocalPosition({0.f, 0.f, -lot.finishDepthIn});
  auto* body = finish->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, the volume stays where its parent puts it instead of falling or
  // being pushed by cars.
  body->isKinematic = true;
  body->useGravity = false;
  ScenePlaces::TriggerBox(finish, lot.finishSize);
  m.FinalParkingObject = eng::Ref<eng::Transform>(&spot->transform());
}

// One car per vehicle of the garage's roster, in garage order, each with
// its upgrades' tuning; all switched off until the controller takes one.
void Vehicles(ParkingManager& m, eng::Scene& scene, const Lot& lot) {
  SceneObject* root = scene.CreateObject("Vehicles");
  // The position in the list is the garage's vehicle number and VehicleIndex relies on it, so no
  // roster entry may be skipped or reordered here.
  for (int i = 0; i < VehicleRoster::Count(); ++i) {
    const VehicleRoster::Vehicle& v = VehicleRoster::At(i);
    eng::CarController* car = WorldPieces::PlayerCar(root, "Vehicle" + std::to_string(i), v.style, v.paint,
                                                     glm::vec3(0.f, 0.35f, 0.f), 0.f);
    car->SetTuning(VehicleRoster::DrivingTuningFor(i));
    SceneObject& o = car->gameObject();
    o.AddComponent<VehicleController>();
    auto* watch = o.AddComponent<ParkingFailureWatch>();
    watch->rules.hardHitKmh = lot.hardHitKmh;
    // The limit lies half a unit outside the yard on every side: a lot 40 wide gives 20.5 from the
    // centre instead of 20.
    watch->rules.lotHalfSize = lot.size * 0.5f + glm::vec2(0.5f);
    watch->rules.lowestY = lot.lowestY;
    // Switched off only after the watch has its rules, so the values are in place before a car is
    // taken into use.
    o.SetActive(false);
    m.Vehicles.emplace_back(car);
  }
  SceneObject* driver = PersonModel::Build(root, PersonModel::RandomLook(7), glm::vec3(0.f), 0.f, "Driver");
  m.driver = eng::Ref<SceneObject>(driver);
}

// The driving camera and overlay, the orbit camera of the finish, the map
// camera with its minimap and the route line to the spot.
DrivingRig::Rig Cameras(ParkingManager& m, eng::Scene& scene) {
  // Points() must have run before this, because the route line takes its target from
  // FinalParkingObject.
  DrivingRig::Rig rig = DrivingRig::Build(scene);
  DrivingRig::Overlay(rig);
  DrivingRig::OwnSpeedReadout(rig);  // the lot's dial shows the speed
  rig.camera->SetActive(true);
  m.drivingCamera = eng::Ref<eng::DrivingCamera>(rig.view);
  // The screens rely on this field: ParkingPanels finds the boost button through it.
  m.drivingControls = eng::Ref<SceneObject>(rig.overlay);

  SceneObject* orbit = scene.CreateObject("CameraCarSelection");
  SceneCameras::View(orbit);
  auto* view = orbit->AddComponent<eng::OrbitCamera>();
  view->autoRotate = true;
  view->distance = 9.f;
  view->pitch = 24.f;
  // Starts off so that the driving camera, switched on above, is the one in use.
  orbit->SetActive(false);
  m.cameraCarSelection = eng::Ref<eng::OrbitCamera>(view);

  // One texture shared by the map camera and the minimap: what the first draws, the second shows.
  // Giving either its own would leave the minimap without the map's picture.
  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  m.mapLookAtCamera = eng::Ref<MapLookAtCamera>(WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera",
                                                                       mapTexture, 60.f, 22.f));
  GpsHandler* gps = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");
  // The target is the spot object rather than a position, so it stays right when the controller
  // moves the spot to another bay.
  gps->Target = m.FinalParkingObject;
  m.gpsHandler = eng::Ref<GpsHandler>(gps);
  auto* minimap = scene.CreateObject("Minimap")->AddComponent<MinimapView>();
  minimap->minimaps = {eng::Ref<eng::RawImage>(rig.minimap)};
  minimap->mapTexture = mapTexture;
  return rig;
}

// The goal line under the parkings count; the spot carries its own arrow.
void Guide(eng::Scene& scene, SceneObject* overlay) {
  auto* guide = scene.CreateObject("GoalGuide")->AddComponent<GoalLine>();
  guide->AddLine(overlay, {0.f, -195.f});
  // Looks the controller up through Instance on each call rather than capturing it. With no
  // controller, or once the car is parked or the level failed, it returns an empty step, so there
  // is no goal to show.
  guide->source = [] {
    const ParkingManager* m = ParkingManager::Instance.get();
    if (!m || m->parked() || m->failed()) return GoalLine::Step{};
    return GoalLine::Step{"Park nose first in the glowing bay", m->FinalParkingObject};
  };
}

}  // namespace

// Keep the order: Points before Cameras for the route's target, Vehicles and Cameras before the
// panels for the speed dial and the boost button, and the bake after everything solid exists.
void ParkingScene::Build(eng::Scene& scene) {
  const Lot& lot = ParkingLotData::Embedded();
  ModeServices::Build(scene);
  scene.CreateObject("GameAudios")->AddComponent<GameAudios>();
  KitSky::Daylight(scene.CreateObject("Sky"));

  auto* m = scene.CreateObject("ParkingManager")->AddComponent<ParkingManager>();
  m->environment = eng::Ref<SceneObject>(Environment(scene, lot));
  Points(*m, scene, lot);
  Vehicles(*m, scene, lot);
  DrivingRig::Rig rig = Cameras(*m, scene);
  ParkingPanels::Build(*m, rig.overlay);
  Guide(scene, rig.overlay);

  // Cars need room: the route keeps a car's half width off everything solid.
  eng::NavBuildSettings nav;
  // Gaps narrower than twice this radius, 2.2, are closed to the route. At a cell size of 0.25 the
  // radius spans a little over four cells.
  nav.agentRadius = 1.1f;
  nav.agentHeight = 1.6f;
  nav.cellSize = 0.25f;
  eng::NavMesh::BakeScene(scene, nav);
}

}  // namespace game
