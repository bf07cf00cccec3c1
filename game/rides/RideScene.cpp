#include "game/rides/RideScene.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarRescue.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/core/GameAudios.h"
#include "game/core/GameConstants.h"
#include "game/core/MusicBase.h"
#include "game/modes/GoalLine.h"
#include "game/modes/SpeedHandler.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Driver.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/Player.h"
#include "game/rides/Refueling.h"
#include "game/rides/RewardedAdScenario.h"
#include "game/rides/RideData.h"
#include "game/rides/RideExtras.h"
#include "game/rides/RidePanels.h"
#include "game/rides/RideScenes.h"
#include "game/rides/RideTown.h"
#include "game/rides/RideTownPlan.h"
#include "game/rides/SittingPositionsInVehicle.h"
#include "game/world/ChosenVehicle.h"
#include "game/world/DrivingRig.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/OnFootRig.h"
#include "game/world/SceneCameras.h"
#include "game/world/VehicleRoster.h"
#include "game/world/WorldMarker.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/RoadKit.h"

namespace game {

namespace {

using eng::SceneObject;

constexpr glm::vec4 kNightSky{0.03f, 0.04f, 0.09f, 1.f};

// The ride's own parts: the controller, the passenger bookkeeping, the fuel,
// the day clock (career only) and the recurring cash offer.
struct Parts {
  Manager* m = nullptr;
  PassengerManager* passengers = nullptr;
  Refueling* fuel = nullptr;
  CareerModeTimer* clock = nullptr;
  RewardedAdScenario* offer = nullptr;
  bool night = false;
};

Parts Controller(eng::Scene& scene, const RideData& data, bool career, bool night) {
  Parts p;
  p.night = night;
  p.m = scene.CreateObject("Manager")->AddComponent<Manager>();
  p.m->rideReward = data.fare;
  p.passengers = scene.CreateObject("PassengerManager")->AddComponent<PassengerManager>();
  p.fuel = scene.CreateObject("Refueling")->AddComponent<Refueling>();
  p.m->refueling = p.fuel;
  if (career) {
    p.clock = scene.CreateObject("CareerModeTimer")->AddComponent<CareerModeTimer>();
    p.clock->timeToCompleteLevel = data.timeToCompleteLevel;
  }
  p.offer = scene.CreateObject("RewardedAdScenario")->AddComponent<RewardedAdScenario>();
  return p;
}

// The town at night is looked at against a dark sky.
void Sky(SceneObject* camera, bool night) {
  if (auto* cam = camera->GetComponent<eng::Camera>(); cam && night) cam->backgroundColor = kNightSky;
}

// A cut-scene camera in the vehicle's frame (forward -Z, right +X) looking at `at`.
SceneObject* VehicleCamera(SceneObject* vehicle, const std::string& name, glm::vec3 from, glm::vec3 at, bool night) {
  const eng::Transform& t = vehicle->transform();
  SceneObject* o = SceneCameras::CloseUp(vehicle, name, t.TransformPoint(from), t.TransformPoint(at));
  Sky(o, night);
  return o;
}

SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 local, float yaw = 0.f) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  o->transform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
  return o;
}

// The passenger door: the point passengers walk to and from, and the "Door"
// trigger round it with the seats they take.
void Door(SceneObject* v, Player& player) {
  player.vehicleDoor = &Child(v, "VehicleDoor", {1.6f, 0.f, 0.5f}, 90.f)->transform();
  SceneObject* doorTrigger = Child(v, "DoorTrigger", {1.3f, 0.f, 0.5f});
  doorTrigger->SetTag(SittingPositionsInVehicle::kTag);
  auto* box = doorTrigger->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->size = {1.4f, 2.f, 2.f};
  box->center = {0.f, 1.f, 0.f};
  auto* seats = doorTrigger->AddComponent<SittingPositionsInVehicle>();
  seats->positionsInVehicle = {&Child(v, "SeatRearRight", {0.4f, 0.25f, 0.6f})->transform(),
                               &Child(v, "SeatRearLeft", {-0.4f, 0.25f, 0.6f})->transform(),
                               &Child(v, "SeatFrontRight", {0.4f, 0.25f, -0.2f})->transform()};
}

// Garage vehicle `index` as the garage left it (its upgrades drive too),
// with its Player, the door and seats, the driver's seat and the boarding
// and leaving cut-scene cameras; parked at the intro spot, switched off.
SceneObject* Vehicle(SceneObject* root, int index, const RideTownPlan::Spot& at, const DrivingRig::Rig& rig, bool night) {
  eng::CarController* car =
      ChosenVehicle::Build(root, "Vehicle" + std::to_string(index), index, at.stop + glm::vec3(0.f, 0.4f, 0.f), at.yaw);
  SceneObject* v = &car->gameObject();
  auto* player = v->AddComponent<Player>();
  player->vehicleController = car;
  player->vehicleCam = rig.camera;
  player->drivingControls = &rig.controls->gameObject();
  Door(v, *player);
  player->driverSittingPositionAtStart = &Child(v, "DriverSeat", {-0.4f, 0.25f, -0.2f})->transform();
  player->cutSceneCamEnter = VehicleCamera(v, "CutSceneCamEnter", {6.f, 2.2f, -4.f}, {1.5f, 0.9f, 0.6f}, night);
  player->cutSceneCamExit = VehicleCamera(v, "CutSceneCamExit", {6.5f, 2.4f, 4.5f}, {2.f, 0.9f, 0.f}, night);
  v->SetActive(false);
  return v;
}

// Every garage vehicle (the controller switches on the chosen one), the
// seated driver that rides in whichever is driven, and the speed read-out
// over the same list.
void Vehicles(eng::Scene& scene, Parts& p, const RideTownPlan& plan, const DrivingRig::Rig& rig, eng::Text* speedText) {
  SceneObject* vehicles = scene.CreateObject("Vehicles");
  for (int i = 0; i < VehicleRoster::Count(); ++i)
    p.m->gameVehicle.emplace_back(Vehicle(vehicles, i, plan.introVehicle, rig, p.night));
  SceneObject* seated = PersonModel::Build(vehicles, PersonModel::RandomLook(7u), glm::vec3(0.f), 0.f, "SeatedDriver");
  auto* seatedAnim = seated->AddComponent<eng::Animator>();
  seatedAnim->AddLayer("Seated", 0.f);
  seatedAnim->AddParameter("Speed", eng::AnimatorParameterType::Float);
  for (const char* b : {"SitStart", "SitLeft", "SitRight", "Sit"}) seatedAnim->AddParameter(b, eng::AnimatorParameterType::Bool);
  seatedAnim->SetBool("Sit", true);
  seated->SetActive(false);  // seen through the glass only as a shape: kept for the pose, not drawn
  p.m->diverAnim = seatedAnim;

  auto* speed = p.m->gameObject().AddComponent<SpeedHandler>();
  for (const auto& v : p.m->gameVehicle) speed->vehicles.emplace_back(v->GetComponent<eng::CarController>());
  speed->textSpeed = speedText;
  p.m->speedHandler = speed;
}

// At the wheel: the driving camera and overlay, with the ride's read-outs
// round the controls. The overlay's reset button is the ride's respawn (back
// to the last passenger point, else onto the nearest road); the ride's own
// speed read-out stands where the controls keep their dial.
DrivingRig::Rig Driving(eng::Scene& scene, Parts& p, const RideTownPlan& plan) {
  DrivingRig::Rig rig = DrivingRig::Build(scene);
  Sky(rig.camera, p.night);
  DrivingRig::KeepInTown(rig, plan.town);
  DrivingRig::Overlay(rig);
  p.m->drivingCamera = rig.view;
  p.m->carRescue = rig.rescue;
  p.m->drivingControls = &rig.controls->gameObject();
  if (eng::Button* reset = rig.controls->resetButton.get()) {
    reset->onClick.bindings.clear();
    reset->onClick.AddBinding(&p.m->gameObject(), "Manager", "Respawnvehicle");
    p.m->respawnButton = reset;
  }
  DrivingRig::OwnSpeedReadout(rig);  // the ride's own read-out follows the ride's rules
  return rig;
}

// The intro's driver on foot with its camera and walking overlay.
OnFootRig::Rig IntroDriver(eng::Scene& scene, Parts& p, const RideTownPlan& plan, const RideTown::Built& town,
                           const DrivingRig::Rig& driving) {
  OnFootRig::Options options;
  options.position = plan.introDriver;
  options.yaw = plan.introVehicle.yaw;
  options.canvasName = "DriverCanvasControl";
  OnFootRig::Rig rig = OnFootRig::Build(scene, options);
  Sky(rig.camera, p.night);
  OnFootRig::Overlay(rig, options);
  auto* animator = rig.character->GetComponent<eng::Animator>();
  if (!animator) animator = rig.character->AddComponent<eng::Animator>();
  animator->AddParameter("Move", eng::AnimatorParameterType::Bool);

  auto* intro = rig.character->AddComponent<Driver>();
  intro->drivingCamera = driving.camera;
  intro->driverCamera = rig.camera;
  intro->drivingCanvas = driving.overlay;
  intro->driverCanvasControl = rig.overlay;
  intro->walkingControl = rig.motor;
  intro->sittingPointParticle = town.sitMarker;
  intro->animator = animator;
  rig.character->SetActive(false);
  p.m->gameDriver = rig.character;
  p.m->driverCamera = rig.camera;
  p.m->driverCanvasControl = rig.overlay;
  return rig;
}

// The map camera over the driven vehicle, one minimap view for both
// overlays, and the route line, hidden until the first pickup is chosen.
void Map(eng::Scene& scene, Parts& p, const DrivingRig::Rig& driving, const OnFootRig::Rig& onFoot) {
  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  MapLookAtCamera* map = WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera", mapTexture);
  p.m->mapCamera = &map->gameObject();
  p.m->mapLookAtCamera = map;
  auto* minimaps = scene.CreateObject("Minimap")->AddComponent<MinimapView>();
  minimaps->minimaps = {driving.minimap, onFoot.minimap};
  minimaps->mapTexture = mapTexture;
  GpsHandler* gps = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");
  gps->gameObject().SetActive(false);
  p.m->gpsHandler = gps;
  p.passengers->gpsHandler = gps;
  p.passengers->mapCamera = p.m->mapCamera;
}

// What to do next, on both overlays, with the marker over the place: the
// green ring by the car on foot, the engine, the passenger, the drop-off.
void Guide(eng::Scene& scene, const DrivingRig::Rig& driving, const OnFootRig::Rig& onFoot, const RideTown::Built& town) {
  auto* guide = scene.CreateObject("GoalGuide")->AddComponent<GoalLine>();
  guide->AddLine(driving.overlay, {0.f, -190.f});
  guide->AddLine(onFoot.overlay, {0.f, -60.f});
  guide->marker = WorldMarker::Build(scene.CreateObject("Marker"), KitPalette::kGoal);
  eng::Ref<eng::Transform> ring(town.sitMarker ? &town.sitMarker->transform() : nullptr);
  guide->source = [ring] {
    const Manager* m = Manager::Instance.get();
    if (!m) return GoalLine::Step{};
    if (m->gameDriver && m->gameDriver->activeInHierarchy())
      return GoalLine::Step{"Walk to the green ring by your car", ring};
    // While the cut scene shows a passenger getting in or out, the line says
    // so; the next leg is named once the passenger has sat down (or left).
    if (const Player* car = Player::Instance.get()) {
      if (car->cutSceneCamEnter && car->cutSceneCamEnter->activeInHierarchy())
        return GoalLine::Step{"Your passenger is getting in", {}};
      if (car->cutSceneCamExit && car->cutSceneCamExit->activeInHierarchy())
        return GoalLine::Step{"Your passenger is getting out", {}};
    }
    const GpsHandler* gps = m->gpsHandler.get();
    const bool routed = gps && gps->gameObject().activeInHierarchy() && gps->Target &&
                        gps->Target->gameObject().activeInHierarchy();
    if (!routed) return GoalLine::Step{};
    if (m->engineStartBtn && m->engineStartBtn->activeInHierarchy()) return GoalLine::Step{"Start the engine", gps->Target};
    const auto* point = gps->Target->gameObject().GetComponent<PassengersPosition>();
    if (point && point->scenario == GameScenario::Drop)
      return GoalLine::Step{"Take your passenger to the drop-off", gps->Target};
    return GoalLine::Step{"Pick up the passenger by the marker", gps->Target};
  };
}

// The route line is a driver's: it keeps to the asphalt. Pavements and
// plots stay solid ground for wheels and feet but are left out of the
// navigation mesh (no one in a ride scene walks by it), and the line goes
// round a roundabout's whole island, not just past the foot of its tree (a
// box the island's size, there for the bake only).
void OffTheMesh(SceneObject* environment, const char* path, bool raisedOnly) {
  if (eng::Transform* t = environment->transform().Find(path))
    for (auto* box : t->gameObject().GetComponentsInChildren<eng::BoxCollider>(true))
      if (box->walkable && (!raisedOnly || box->center.y > -0.05f)) box->walkable = false, box->navObstacle = true;
}

void RoadNavigation(eng::Scene& scene, SceneObject* environment) {
  OffTheMesh(environment, "Town/Roads", true);  // the pavements, not the asphalt below them
  OffTheMesh(environment, "Town/Lots", false);
  std::vector<eng::BoxCollider*> islands;
  if (eng::Transform* roads = environment->transform().Find("Town/Roads"))
    for (auto* piece : roads->gameObject().GetComponentsInChildren<eng::Transform>(true))
      if (piece->gameObject().name().rfind("RoadRoundabout", 0) == 0) {
        auto* island = piece->gameObject().AddComponent<eng::BoxCollider>();
        island->size = glm::vec3(RoadKit::kIslandRadius * 2.f, 0.3f, RoadKit::kIslandRadius * 2.f);
        island->center = {0.f, 0.15f, 0.f};
        island->navObstacle = true;
        islands.push_back(island);
      }
  eng::NavBuildSettings nav;
  nav.cellSize = 0.5f;
  nav.agentRadius = 1.5f;  // a car's half width and a hand: the line keeps clear of kerbs and islands
  eng::NavMesh::BakeScene(scene, nav);
  for (eng::BoxCollider* island : islands) island->SetEnabled(false);
}

}  // namespace

// The mode a ride scene plays is its own name: the menu chooses the mode by
// loading its scene, and a scene started on its own plays as what it is.
void RideScene::BuildCareerDay(eng::Scene& scene) {
  GameConstants::SelectedMode = RideScenes::kCareerDay;
  Build(scene, true, false);
}
void RideScene::BuildDay(eng::Scene& scene) {
  GameConstants::SelectedMode = RideScenes::kDay;
  Build(scene, false, false);
}
void RideScene::BuildFree(eng::Scene& scene) {
  GameConstants::SelectedMode = RideScenes::kFree;
  Build(scene, false, false);
}
void RideScene::BuildNight(eng::Scene& scene) {
  GameConstants::SelectedMode = RideScenes::kNight;
  Build(scene, false, true);
}

// The ride town with its passengers, the garage's vehicles parked at the
// intro spot, the intro driver on the pavement behind them; the player at
// the wheel or on foot with the minimap and route line, the goal line and
// marker; the ride's screens; the roads baked for the route; then the
// town's traffic and pedestrians; the story panel, the offers board and the
// crash notice around the drive.
void RideScene::Build(eng::Scene& scene, bool career, bool night) {
  const RideData& data = RideData::Default();
  const RideTownPlan plan = RideTownPlan::Make(data.townSeed);
  ModeServices::Players players = ModeServices::Build(scene);
  players.music->music.push_back(eng::AudioSystem::Clip("Music2"));
  scene.CreateObject("GameAudios")->AddComponent<GameAudios>();

  Parts p = Controller(scene, data, career, night);
  const RideTown::Built town = RideTown::Build(scene, plan, *p.passengers, night);
  p.m->environment = town.environment;
  p.m->vehicleStartPosition = town.startPoses;
  p.m->vehicleStartArea = town.startArea;

  DrivingRig::Rig driving = Driving(scene, p, plan);
  eng::Text* speed = RidePanels::Hud(*p.m, *p.fuel, p.clock, driving.overlay, driving.minimapFrame);
  Vehicles(scene, p, plan, driving, speed);
  OnFootRig::Rig onFoot = IntroDriver(scene, p, plan, town, driving);
  Map(scene, p, driving, onFoot);
  Guide(scene, driving, onFoot, town);
  RidePanels::Panels(*p.m, *p.fuel, p.clock, *p.offer);

  RoadNavigation(scene, town.environment);
  RideTown::TownLife(scene, plan);
  RideExtras::Build(scene, *p.m, career);
  if (career) RideExtras::CheckpointLevel(scene, *p.passengers, plan);
}

}  // namespace game
