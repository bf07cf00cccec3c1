#include "game/rides/RideScene.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/vehicle/OnScreenJoystick.h"
#include "engine/vehicle/ThirdPersonFollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameAudios.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/SoundBase.h"
#include "game/core/UiBuilder.h"
#include "game/modes/SpeedHandler.h"
#include "game/rides/CareerModeTimer.h"
#include "game/rides/Driver.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerManager.h"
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
#include "game/world/CameraSettings.h"
#include "game/world/GpsHandler.h"
#include "game/world/Layer.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PersonPose.h"

namespace game {

namespace {

using eng::SceneObject;

// The scene's glue, no game rule in it: the on-screen controls drive the
// car the camera follows, the minimap shows the map camera's texture once
// the renderer made it. (The back key is the UI's: the pause button and
// the panels' close buttons carry its marks.)
class RideSceneWiring : public eng::Component {
 public:
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::DrivingControls> drivingControls;
  eng::Ref<eng::RawImage> minimap;
  std::shared_ptr<eng::RenderTexture> mapTexture;

  void Update() override {
    if (drivingCamera && drivingControls && drivingControls->car.get() != drivingCamera->target.get())
      drivingControls->car = drivingCamera->target;
    if (minimap && mapTexture && minimap->texture == 0) minimap->texture = mapTexture->textureId();
  }
};

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }

SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 local, float yaw = 0.f) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  o->transform().SetLocalRotation(Yaw(yaw));
  return o;
}

eng::Camera* ViewCamera(SceneObject* o, int lineLayer, bool night) {
  auto* cam = o->AddComponent<eng::Camera>();
  cam->backgroundColor = night ? glm::vec4(0.03f, 0.04f, 0.09f, 1.f) : glm::vec4(eng::KitSky::kSkyColor, 1.f);
  if (lineLayer >= 0) cam->cullingMask &= ~(1u << lineLayer);
  return cam;
}

// A camera in the vehicle's frame (forward -Z, right +X) looking at `at`.
SceneObject* VehicleCamera(SceneObject* vehicle, const std::string& name, glm::vec3 from, glm::vec3 at, int line, bool night) {
  SceneObject* o = SceneObject::Create(name, vehicle);
  o->transform().SetLocalPosition(from);
  o->transform().SetLocalRotation(glm::quatLookAt(glm::normalize(at - from), glm::vec3(0.f, 1.f, 0.f)));
  ViewCamera(o, line, night);
  o->SetActive(false);
  return o;
}

// One garage vehicle: the kit car with its Player, the passenger door point
// and the "Door" trigger round it with the seats, the driver's seat with
// the seated driver, and the boarding and leaving cut-scene cameras.
SceneObject* Vehicle(SceneObject* root, int index, eng::CarStyle style, const RideTownPlan::Spot& at, SceneObject* camera,
                     SceneObject* controls, int line, bool night) {
  const glm::vec4 paint = eng::KitPalette::kPaints[static_cast<std::size_t>(index * 2 + 1) % std::size(eng::KitPalette::kPaints)];
  eng::CarController* car = WorldPieces::PlayerCar(root, "Vehicle" + std::to_string(index), style, paint,
                                                   at.stop + glm::vec3(0.f, 0.4f, 0.f), at.yaw);
  SceneObject* v = &car->gameObject();
  auto* player = v->AddComponent<Player>();
  player->vehicleController = car;
  player->vehicleCam = camera;
  player->drivingControls = controls;
  SceneObject* door = Child(v, "VehicleDoor", {1.6f, 0.f, 0.5f}, 90.f);
  player->vehicleDoor = &door->transform();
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
  SceneObject* seat = Child(v, "DriverSeat", {-0.4f, 0.25f, -0.2f});
  player->driverSittingPositionAtStart = &seat->transform();
  player->cutSceneCamEnter = VehicleCamera(v, "CutSceneCamEnter", {6.f, 2.2f, -4.f}, {1.5f, 0.9f, 0.6f}, line, night);
  player->cutSceneCamExit = VehicleCamera(v, "CutSceneCamExit", {6.5f, 2.4f, 4.5f}, {2.f, 0.9f, 0.f}, line, night);
  v->SetActive(false);
  return v;
}

}  // namespace

// The glue has no fields a scene or scenario names; registered (RegisterRides)
// so that it is a known type like every other component.
ENG_REFLECTION(RideSceneWiring) {}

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

void RideScene::Build(eng::Scene& scene, bool career, bool night) {
  const RideData& data = RideData::Default();
  const RideTownPlan plan = RideTownPlan::Make(data.townSeed);
  const int line = Layer::LineLayer();

  // The run-long services when the scene is started on its own, then the
  // scene's sound, music and clip bank.
  if (!MoneyManager::Instance) scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  if (!AdsManager::Instance) scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
  SceneObject* sound = scene.CreateObject("SoundBase");
  sound->AddComponent<eng::AudioSource>()->playOnAwake = false;
  sound->AddComponent<SoundBase>()->Click = eng::AudioSystem::Clip("Click");
  SceneObject* music = scene.CreateObject("MusicBase");
  auto* track = music->AddComponent<eng::AudioSource>();
  track->clip = eng::AudioSystem::Clip("Music1");
  track->loop = true;
  music->AddComponent<MusicBase>()->music = {track->clip, eng::AudioSystem::Clip("Music2")};
  scene.CreateObject("GameAudios")->AddComponent<GameAudios>();

  // The controller and the ride's other pieces.
  SceneObject* controller = scene.CreateObject("Manager");
  auto* m = controller->AddComponent<Manager>();
  m->rideReward = data.fare;
  auto* passengers = scene.CreateObject("PassengerManager")->AddComponent<PassengerManager>();
  auto* fuel = scene.CreateObject("Refueling")->AddComponent<Refueling>();
  m->refueling = fuel;
  CareerModeTimer* clock = nullptr;
  if (career) {
    clock = scene.CreateObject("CareerModeTimer")->AddComponent<CareerModeTimer>();
    clock->timeToCompleteLevel = data.timeToCompleteLevel;
  }
  auto* offer = scene.CreateObject("RewardedAdScenario")->AddComponent<RewardedAdScenario>();

  // The place.
  const RideTown::Built town = RideTown::Build(scene, plan, *passengers, night);
  m->environment = town.environment;
  m->vehicleStartPosition = town.startPoses;
  m->vehicleStartArea = town.startArea;

  // Cameras: the driving camera, the intro's follow camera, the minimap; the route line.
  SceneObject* cameras = scene.CreateObject("Cameras");
  SceneObject* drivingCamera = SceneObject::Create("DrivingCamera", cameras);
  drivingCamera->SetTag("MainCamera");
  ViewCamera(drivingCamera, line, night);
  auto* drivingView = drivingCamera->AddComponent<eng::DrivingCamera>();
  drivingCamera->SetActive(false);
  m->drivingCamera = drivingView;
  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  MapLookAtCamera* map = WorldPieces::MapCamera(cameras, "MapCamera", mapTexture);
  m->mapCamera = &map->gameObject();
  m->mapLookAtCamera = map;
  m->gpsHandler = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");
  passengers->gpsHandler = m->gpsHandler;
  passengers->mapCamera = m->mapCamera;

  // The screens, and the on-screen driving controls under them.
  const RidePanels::Built screens = RidePanels::Build(*m, *fuel, clock, *offer);
  SceneObject* controlsCanvas = UiBuilder::Canvas("DrivingControlsCanvas", -1);
  eng::DrivingControls* controls = eng::DrivingControls::Build(*controlsCanvas, nullptr, drivingView);
  controlsCanvas->SetActive(false);
  m->drivingControls = controlsCanvas;

  // The four garage vehicles, parked at the intro spot; the chosen one is switched on.
  SceneObject* vehicles = scene.CreateObject("Vehicles");
  for (int i = 0; i < static_cast<int>(data.vehicles.size()); ++i)
    m->gameVehicle.emplace_back(
        Vehicle(vehicles, i, data.vehicles[static_cast<std::size_t>(i)], plan.introVehicle, drivingCamera, controlsCanvas, line, night));
  // The seated driver rides in whichever vehicle is driven; its animator takes the seated pose.
  SceneObject* seated = eng::PersonModel::Build(vehicles, eng::PersonModel::RandomLook(7u), glm::vec3(0.f), 0.f, "SeatedDriver");
  auto* seatedAnim = seated->AddComponent<eng::Animator>();
  seatedAnim->AddLayer("Seated", 0.f);
  seatedAnim->AddParameter("Speed", eng::AnimatorParameterType::Float);
  for (const char* b : {"SitStart", "SitLeft", "SitRight", "Sit"}) seatedAnim->AddParameter(b, eng::AnimatorParameterType::Bool);
  seatedAnim->SetBool("Sit", true);
  seated->SetActive(false);  // seen through the glass only as a shape: kept for the pose, not drawn
  m->diverAnim = seatedAnim;

  // The intro driver, walked to the seat trigger with the joystick or the keys.
  SceneObject* driver = eng::PersonModel::Build(scene.CreateObject("Characters"), eng::PersonModel::RandomLook(7u),
                                                plan.introDriver, plan.introVehicle.yaw, "Driver");
  driver->SetTag("Player");
  auto* motor = driver->AddComponent<eng::CharacterMotor>();
  auto* driverAnim = driver->AddComponent<eng::Animator>();
  driverAnim->AddParameter("Move", eng::AnimatorParameterType::Bool);
  SceneObject* driverCamera = SceneObject::Create("DriverCamera", cameras);
  driverCamera->SetTag("MainCamera");
  ViewCamera(driverCamera, line, night);
  driverCamera->AddComponent<eng::ThirdPersonFollowCamera>()->target = driver;
  driverCamera->transform().SetPosition(plan.introDriver + glm::vec3(0.f, 2.2f, 4.5f));
  motor->camera = driverCamera;
  auto* stick = eng::OnScreenJoystick::Create(screens.driverCanvas, {0.f, 0.f}, {220.f, 220.f});
  stick->target = motor;
  auto* intro = driver->AddComponent<Driver>();
  intro->drivingCamera = drivingCamera;
  intro->driverCamera = driverCamera;
  intro->drivingCanvas = screens.drivingCanvas;
  intro->driverCanvasControl = screens.driverCanvas;
  intro->walkingControl = motor;
  intro->sittingPointParticle = town.sitMarker;
  intro->animator = driverAnim;
  driver->SetActive(false);
  m->gameDriver = driver;
  m->driverCamera = driverCamera;

  auto* wiring = controller->AddComponent<RideSceneWiring>();
  wiring->drivingCamera = drivingView;
  wiring->drivingControls = controls;
  wiring->minimap = screens.minimap->GetComponent<eng::RawImage>();
  wiring->mapTexture = mapTexture;
  // The speed read-out every driving mode shares, over the same vehicle list.
  auto* speed = controller->AddComponent<SpeedHandler>();
  for (const auto& v : m->gameVehicle) speed->vehicles.emplace_back(v->GetComponent<eng::CarController>());
  speed->textSpeed = screens.speedLabel->GetComponent<eng::Text>();
  m->speedHandler = speed;

  // The route line is a driver's: it keeps to the asphalt. Pavements and
  // plots stay solid ground for wheels and feet but are left out of the
  // navigation mesh (no one in a ride scene walks by it).
  if (eng::Transform* roads = town.environment->transform().Find("Town/Roads"))
    for (auto* box : roads->gameObject().GetComponentsInChildren<eng::BoxCollider>(true))
      if (box->walkable && box->center.y > -0.05f) box->walkable = false, box->navObstacle = true;
  if (eng::Transform* lots = town.environment->transform().Find("Town/Lots"))
    for (auto* box : lots->gameObject().GetComponentsInChildren<eng::BoxCollider>(true))
      if (box->walkable) box->walkable = false, box->navObstacle = true;
  // Roundabout islands: the line goes round the whole island, not just past
  // the foot of its tree (a box the island's size, there for the bake only).
  std::vector<eng::BoxCollider*> islands;
  if (eng::Transform* roads = town.environment->transform().Find("Town/Roads"))
    for (auto* piece : roads->gameObject().GetComponentsInChildren<eng::Transform>(true))
      if (piece->gameObject().name().rfind("RoadRoundabout", 0) == 0) {
        auto* island = piece->gameObject().AddComponent<eng::BoxCollider>();
        island->size = glm::vec3(eng::RoadKit::kIslandRadius * 2.f, 0.3f, eng::RoadKit::kIslandRadius * 2.f);
        island->center = {0.f, 0.15f, 0.f};
        island->navObstacle = true;
        islands.push_back(island);
      }
  eng::NavBuildSettings nav;
  nav.cellSize = 0.5f;
  nav.agentRadius = 1.5f;  // a car's half width and a hand: the line keeps clear of kerbs and islands
  eng::NavMesh::BakeScene(scene, nav);
  for (eng::BoxCollider* island : islands) island->SetEnabled(false);
  RideTown::TownLife(scene, plan);
  RideExtras::Build(scene, *m, career);
}

}  // namespace game
