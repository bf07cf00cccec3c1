#include "game/world/WorldTestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/SoundBase.h"
#include "game/core/UiBuilder.h"
#include "game/world/CameraFollow.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/TownLife.h"
#include "game/world/kit/KitSky.h"
#include "game/world/CameraRotation.h"
#include "game/world/ControlsTesting.h"
#include "game/world/GpsHandler.h"
#include "game/world/ImpactSound.h"
#include "game/world/Layer.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/Movement.h"
#include "game/world/OrbitalFollow.h"
#include "game/world/SetAIPath.h"
#include "game/world/Waypoint.h"
#include "game/world/WorldPieces.h"
#include "game/world/WorldSounds.h"
#include "game/world/WorldTestController.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using eng::SceneObject;
using Mode = WorldPieces::Mode;

constexpr float kLaneFromStart = 5.f;  // m from the dealership's "PlayerStart" out to the near lane

// ---------------------------------------------------------------- helpers

// The route line keeps to streets, pavements and plots: the grass round
// the town is left out of the navigation mesh.
void KeepRoutesOffTheGrass(SceneObject& world) {
  if (eng::Transform* ground = world.transform().Find("Town/Ground"))
    for (auto* box : ground->gameObject().GetComponents<eng::BoxCollider>()) box->walkable = false;
}


using Places = ScenePlaces;

// ---------------------------------------------------------------- pieces

// The drive's traffic: buses too, and its own paints and faces.
TownLife::TrafficLook DriveTraffic() {
  TownLife::TrafficLook look;
  look.styles = {CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Suv,
                 CarStyle::Taxi,  CarStyle::Pickup,    CarStyle::Bus};
  look.paintStep = 3;
  look.paintOffset = 1;
  return look;
}
constexpr std::uint32_t kPeopleLooks = 100u;

// South of the town, on the grass: one walker for each path mode on short
// paths (4 m legs), and a spawn zone that puts three followers on their
// paths when the player arrives.
void Yard(SceneObject* root, glm::vec3 c) {
  const float h = 3.4641f;  // height of a triangle with 4 m sides
  Waypoint* loop = WorldPieces::Path(root, "LoopPath", {c + glm::vec3(-14, 0, 0), c + glm::vec3(-10, 0, 0), c + glm::vec3(-12, 0, -h)},
                                     glm::vec4(0.2f, 0.9f, 0.3f, 1.f));
  Waypoint* shuttle = WorldPieces::Path(root, "ShuttlePath", {c + glm::vec3(-4, 0, 0), c + glm::vec3(0, 0, 0), c + glm::vec3(4, 0, 0)},
                                        glm::vec4(0.9f, 0.8f, 0.2f, 1.f));
  Waypoint* wander = WorldPieces::Path(root, "RandomPath", {c + glm::vec3(10, 0, 0), c + glm::vec3(14, 0, 0), c + glm::vec3(12, 0, -h)},
                                       glm::vec4(0.8f, 0.3f, 0.9f, 1.f));
  constexpr float kYardPace = 2.f;  // m/s: a brisk walk, two seconds a leg
  WorldPieces::Pedestrian(root, "LoopWalker", 31, loop, 0, Mode::Loop, kYardPace);
  WorldPieces::Pedestrian(root, "Shuttle", 32, shuttle, 0, Mode::BackAndForth, kYardPace);
  WorldPieces::Pedestrian(root, "Wanderer", 33, wander, 0, Mode::Random, kYardPace);

  SceneObject* zone = Places::Marker(root, "SpawnZone", c + glm::vec3(0.f, 0.f, 16.f));
  Places::TriggerBox(zone, {12.f, 3.f, 12.f});
  auto* spawner = zone->AddComponent<SetAIPath>();
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 o = zone->transform().position() + glm::vec3(-12.f + 12.f * static_cast<float>(i), 0.f, 10.f);
    Waypoint* path = WorldPieces::Path(root, "SpawnPath" + std::to_string(i),
                                       {o + glm::vec3(-2, 0, -2), o + glm::vec3(2, 0, -2), o + glm::vec3(2, 0, 2), o + glm::vec3(-2, 0, 2)},
                                       glm::vec4(1.f, 0.5f, 0.1f, 1.f));
    SceneObject* spawn = Places::Marker(root, "SpawnPoint" + std::to_string(i), o + glm::vec3(-2, 0, 2));
    Movement* follower = WorldPieces::Pedestrian(root, "Spawned" + std::to_string(i), 40u + static_cast<std::uint32_t>(i), path, 3,
                                                 Mode::Loop, WorldPieces::kWalkingSpeed);
    follower->wayPoint = nullptr;  // the zone hands out the paths
    follower->gameObject().SetActive(false);
    spawner->waypoints.emplace_back(path);
    spawner->aIPlayers.emplace_back(follower);
    spawner->aIPlayersTransform.emplace_back(&follower->transform());
    spawner->spawnPoints.emplace_back(&spawn->transform());
    spawner->movements.emplace_back(follower);
  }
}

// The player's car: the vehicle picked in the garage, dropped onto a pad
// that thuds when it lands at `start`.
void PlayerCars(eng::Scene& scene, SceneObject* world, glm::vec3 start, float startYaw) {
  SceneObject* pad = Places::Marker(world, "LandingPad", start);
  Places::TriggerBox(pad, {5.f, 2.f, 7.f});
  pad->AddComponent<ImpactSound>()->impactSound = WorldSounds::Thud();
  SceneObject* vehicles = scene.CreateObject("Vehicles");
  auto* picker = scene.CreateObject("ControlsTesting")->AddComponent<ControlsTesting>();
  const glm::vec3 drop = start + glm::vec3(0.f, 0.6f, 0.f);
  for (auto [name, style, paint] : {std::tuple{"PlayerCar", CarStyle::Sedan, glm::vec4(0.85f, 0.12f, 0.1f, 1.f)},
                                    std::tuple{"PlayerSports", CarStyle::SportsCar, glm::vec4(0.1f, 0.35f, 0.85f, 1.f)}}) {
    eng::CarController* car = WorldPieces::PlayerCar(vehicles, name, style, paint, drop, startYaw);
    car->gameObject().SetActive(false);
    picker->vehicles.emplace_back(&car->gameObject());
  }
}

// Goals of the route line: the auction hall, the garage, and a field far
// out of town where no road leads.
std::vector<eng::Ref<eng::Transform>> Goals(eng::Scene& scene, const TownLayout& town) {
  SceneObject* goals = scene.CreateObject("Goals");
  std::vector<eng::Ref<eng::Transform>> goalList;
  for (const char* anchor : {"AuctionHall", "Garage"}) {
    const glm::vec3 at = Places::AnchorAt(town, anchor);
    SceneObject* g = Places::Marker(goals, std::string("Goal") + anchor, at);
    PropKit::GoalRing(g, at + glm::vec3(0.f, 0.02f, 0.f), KitPalette::kGoalRing, 2.2f);
    PropKit::GoalArrow(g, at + glm::vec3(0.f, 2.6f, 0.f), KitPalette::kGoal);
    goalList.emplace_back(&g->transform());
  }
  const glm::vec2 lo = town.Min(), hi = town.Max();
  goalList.emplace_back(&Places::Marker(goals, "OffMeshGoal", glm::vec3(hi.x + 90.f, 0.f, lo.y - 90.f))->transform());
  return goalList;
}

// Cameras: the driving view (the route line is for the map), the map, and
// the two orbiting views that F brings up in turn; then the screen (the map
// top left, a goal button under it, the driving controls) and the
// controller that ties them together.
WorldTestController* CamerasAndScreen(eng::Scene& scene, glm::vec3 start) {
  SceneObject* mainCam = scene.CreateObject("MainCamera");
  eng::Camera* view = SceneCameras::View(mainCam);
  auto* driving = mainCam->AddComponent<eng::DrivingCamera>();
  mainCam->transform().SetPosition(start + glm::vec3(0.f, 4.f, 9.f));

  auto mapTexture = std::make_shared<eng::RenderTexture>(384, 384);
  MapLookAtCamera* map = WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera", mapTexture);

  auto viewCamera = [&](const char* name) {
    SceneObject* o = scene.CreateObject(name);
    auto* cam = o->AddComponent<eng::Camera>();
    cam->depth = 5.f;
    cam->backgroundColor = view->backgroundColor;
    cam->cullingMask = view->cullingMask;
    cam->SetEnabled(false);
    o->transform().SetPosition(start + glm::vec3(0.f, 4.f, 9.f));
    return o;
  };
  auto* follow = viewCamera("FollowCamera")->AddComponent<CameraFollow>();
  follow->distance = 10.f;
  follow->y = 25.f;
  SceneObject* orbit = viewCamera("OrbitCamera");
  auto* orbital = orbit->AddComponent<OrbitalFollow>();
  auto* drag = scene.CreateObject("DragControl")->AddComponent<CameraRotation>();
  drag->virtualCamera = orbit;

  SceneObject* canvas = UiBuilder::Canvas("Canvas", 0);
  eng::RawImage* minimap = MinimapView::Frame(canvas, "MapFrame", "Minimap", {0.f, 1.f}, {30.f, -30.f}, 372.f, 12.f);
  eng::Button* next = UiBuilder::Button("NextGoalButton", canvas, {0.f, 1.f}, {30.f, -446.f}, {250.f, 96.f}, "Next goal",
                                        UiBuilder::Color(0xF2A33A), UiBuilder::Color(0x14232E));
  eng::Button* nextView = UiBuilder::Button("ViewButton", canvas, {0.f, 1.f}, {296.f, -446.f}, {130.f, 96.f}, "View",
                                            UiBuilder::Color(0xDDE7EC), UiBuilder::Color(0x14232E));
  eng::DrivingControls* controls = eng::DrivingControls::Build(*canvas, nullptr, driving);

  auto* controller = scene.CreateObject("WorldTestController")->AddComponent<WorldTestController>();
  controller->drivingCamera = driving;
  controller->followCamera = follow;
  controller->orbitCamera = orbital;
  controller->dragControl = drag;
  controller->mapCamera = map;
  controller->controls = controls;
  controller->minimap = minimap;
  controller->mapTexture = mapTexture;
  next->onClick.AddBinding(&controller->gameObject(), "WorldTestController", "NextGoal");
  nextView->onClick.AddBinding(&controller->gameObject(), "WorldTestController", "NextView");
  return controller;
}

}  // namespace

void WorldTestScene::Build(eng::Scene& scene, const Options& options) {
  TownLayout::Settings layout;
  layout.blocksX = 2;
  layout.blocksZ = 2;
  const TownLayout town = TownLayout::Generate(kTownSeed, layout);

  // Light and air: afternoon sun, a light haze.
  KitSky::Daylight(nullptr, KitSky::Haze());

  SceneObject* world = scene.CreateObject("World");
  TownBuilder::Build(town, world);
  KeepRoutesOffTheGrass(*world);

  // Cash first (the settings' first run adds to it), then the scene's
  // effects and music players.
  ModeServices::Options services;
  services.musicTrack = "Music2";
  services.ads = false;
  ModeServices::Build(scene, services);

  TownLife::Traffic(scene.CreateObject("Traffic"), town, options.trafficCars, DriveTraffic());
  TownLife::People(scene.CreateObject("People"), town, options.pedestrians, kPeopleLooks);
  const glm::vec2 lo = town.Min(), hi = town.Max();
  Yard(scene.CreateObject("Yard"), glm::vec3((lo.x + hi.x) * 0.5f, 0.f, hi.y + 30.f));

  // The player's car in the near lane in front of the dealership, heading
  // along the street (traffic keeps right: the kerb on its right).
  float frontYaw = 0.f;
  const glm::vec3 front = Places::AnchorAt(town, "PlayerStart", &frontYaw);
  const glm::vec2 out = TownLayout::Forward(frontYaw);
  const glm::vec3 start = front + glm::vec3(out.x, 0.f, out.y) * kLaneFromStart;
  PlayerCars(scene, world, start, frontYaw - 90.f);
  std::vector<eng::Ref<eng::Transform>> goals = Goals(scene, town);
  GpsHandler* gps = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");
  WorldTestController* controller = CamerasAndScreen(scene, start);
  controller->gps = gps;
  controller->goals = goals;

  eng::NavBuildSettings nav;
  nav.cellSize = 0.4f;
  eng::NavMesh::BakeScene(scene, nav);
}

}  // namespace game
