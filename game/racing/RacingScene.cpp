#include "game/racing/RacingScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundCall.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/core/SceneNames.h"
#include "game/racing/FinishPoint.h"
#include "game/racing/PositionManager.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RaceGuide.h"
#include "game/racing/RaceTrack.h"
#include "game/racing/RacingData.h"
#include "game/racing/RacingManager.h"
#include "game/racing/RacingPanels.h"
#include "engine/vehicle/CarRescue.h"
#include "game/world/DrivingRig.h"
#include "game/world/JsonFields.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using eng::SceneObject;
using nlohmann::json;

constexpr const char* kSource = "data/racing.json";

CarStyle StyleOf(const json& car) {
  const std::string name = car.value("style", std::string("Sedan"));
  for (int s = 0; s < CarModel::kStyleCount; ++s)
    if (name == CarModel::StyleName(static_cast<CarStyle>(s))) return static_cast<CarStyle>(s);
  return CarStyle::Sedan;
}

glm::vec4 PaintOf(const json& car) {
  const int paint = car.value("paint", 0);
  return KitPalette::kPaints[static_cast<std::size_t>(std::abs(paint)) % KitPalette::kPaints.size()];
}

// Euler degrees (pitch, yaw, 0) of a camera at `from` looking at `at`.
glm::vec3 LookFrom(glm::vec3 from, glm::vec3 at) {
  const glm::vec3 d = glm::normalize(at - from);
  return {glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(-d.x, -d.z)), 0.f};
}

// The grid's slots, the player's among them.
std::vector<glm::vec3> GridSlots(const RaceCourse& course, const json& grid, int racers) {
  std::vector<glm::vec3> slots;
  for (int i = 0; i < racers; ++i)
    slots.push_back(RaceTrack::GridSlot(course, i, grid.value("firstRow", 6.f), grid.value("rowGap", 8.f),
                                        grid.value("columnOffset", 2.6f)));
  return slots;
}

// The candidate cars on the player's slot, all switched off: the controller draws one.
void PlayerCars(RacingManager& m, SceneObject* root, const json& cars, glm::vec3 slot, float yaw) {
  int i = 0;
  for (const json& car : cars) {
    eng::CarController* c = WorldPieces::PlayerCar(root, "PlayerCar" + std::to_string(i++), StyleOf(car), PaintOf(car),
                                                   slot + glm::vec3(0.f, 0.3f, 0.f), yaw);
    c->SetEnabled(false);
    c->gameObject().SetActive(false);
    m._playerCars.emplace_back(&c->gameObject());
  }
}

// The opponents on the other slots, each with a computer driver on the
// racing line, held until the start.
void Opponents(RacingManager& m, PositionManager& places, SceneObject* root, const json& opponents,
               const std::vector<glm::vec3>& slots, int playerSlot, float yaw, const RaceCourse& course) {
  int slot = 0, i = 0;
  for (const json& car : opponents) {
    if (slot == playerSlot) ++slot;
    if (slot >= static_cast<int>(slots.size())) break;
    eng::CarController* c = WorldPieces::PlayerCar(root, "Opponent" + std::to_string(i++), StyleOf(car), PaintOf(car),
                                                   slots[static_cast<std::size_t>(slot++)] + glm::vec3(0.f, 0.3f, 0.f), yaw);
    SceneObject& o = c->gameObject();
    o.SetTag("Vehicle");
    c->canControl = false;  // the player's keys never reach an opponent
    auto* driver = o.AddComponent<eng::AiCarController>();
    driver->loop = false;
    driver->waypoints = course.RaceLine();
    if (const auto d = car.find("driver"); d != car.end()) JsonFields::Apply(*driver, *d, std::string(kSource) + " opponents");
    driver->SetEnabled(false);
    m._aiCarControllers.emplace_back(driver);
    places.AI.emplace_back(&o.transform());
  }
}

// The finish: the line's trigger volume, the final camera beside the arch
// and the confetti over it.
FinishPoint* Finish(SceneObject* root, const RaceCourse& course, SceneObject* arch) {
  const float yaw = TownLayout::YawFacing(course.finishHeading());
  SceneObject* line = ScenePlaces::Marker(root, "FinishPoint", course.finish(), yaw);
  line->SetTag("FinishPoint");
  ScenePlaces::TriggerBox(line, {22.f, 4.f, 2.f});
  auto* finish = line->AddComponent<FinishPoint>();
  const glm::vec2 h = course.finishHeading(), r = RaceTrack::RightOf(h);
  // From the racers' side of the arch, over the crowd: the banner, the line
  // and the car sliding to a stop beyond it.
  const glm::vec3 eye = course.finish() + glm::vec3(-h.x * 15.f + r.x * 8.f, 4.f, -h.y * 15.f + r.y * 8.f);
  const glm::vec3 look = course.finish() + glm::vec3(h.x * 8.f, 2.f, h.y * 8.f);
  finish->_finalCamera = SceneCameras::CloseUp(root, "FinalCamera", eye, look);
  SceneObject* confetti = SceneObject::Create("Confetti", arch);
  confetti->transform().SetLocalPosition({0.f, 6.f, 0.f});
  auto* burst = confetti->AddComponent<eng::ParticleSystem>();
  burst->burstCount = 160;
  burst->speed = 9.f;
  burst->spread = 0.9f;
  burst->lifetime = 2.4f;
  burst->size = 0.28f;
  burst->playOnEnable = true;
  burst->loop = true;
  burst->loopInterval = 0.8f;
  confetti->SetActive(false);
  finish->_confettiParticles = confetti;
  finish->_bonusSound = eng::AudioSystem::Clip("Bonus");
  return finish;
}

// The opening cut scene: a fly-over of the grid from ahead of the start
// line round to behind the back row, ending in StartGameplay.
SceneObject* OpeningCutscene(SceneObject* root, const RaceCourse& course, glm::vec3 gridCentre, SceneObject* manager) {
  SceneObject* cut = ScenePlaces::Marker(root, "StartCutscene", gridCentre, TownLayout::YawFacing(course.startHeading()));
  SceneObject* cam = SceneObject::Create("CutsceneCamera", cut);
  auto* view = cam->AddComponent<eng::Camera>();
  view->backgroundColor = {KitSky::kSkyColor, 1.f};
  SceneCameras::HideRouteLine(*view);
  // Local frame: forward (-Z) is the way the race runs, +X its right.
  const glm::vec3 at(0.f, 0.8f, 0.f);
  const glm::vec3 keys[] = {{14.f, 11.f, -34.f}, {22.f, 6.f, -6.f}, {10.f, 3.2f, 16.f}, {2.f, 2.6f, 20.f}};
  const float times[] = {0.f, 1.6f, 3.2f, 4.5f};
  std::vector<eng::VectorKey> positions, turns;
  for (int i = 0; i < 4; ++i) {
    positions.push_back({times[i], keys[i]});
    turns.push_back({times[i], LookFrom(keys[i], at + glm::vec3(0.f, 0.f, i == 3 ? -30.f : 0.f))});
  }
  auto clip = std::make_shared<eng::AnimationClip>("RaceOpening", times[3]);
  clip->AddPosition("CutsceneCamera", positions);
  clip->AddEulerRotation("CutsceneCamera", turns);
  auto* play = cut->AddComponent<eng::CutScene>();
  play->clip = clip;
  play->onEnd = eng::BoundCall::Make(manager, "RacingManager", "StartGameplay");
  RacingPanels::SkipButton(cut);
  return cut;
}

}  // namespace

void RacingScene::Build(eng::Scene& scene) {
  const json data = json::parse(RacingData::Text(), nullptr, false);
  const RaceCourse course = RaceCourse::Build(RaceCourse::ParsePlan(data.value("course", json::object())));

  // Sky, the course and its surroundings.
  KitSky::Daylight(scene.CreateObject("Sky"));
  SceneObject* world = scene.CreateObject("World");
  RaceTrack::Road(world, course);
  RaceTrack::Barriers(world, course);
  RaceTrack::Outskirts(world, course);
  RaceTrack::Spectators(world, course);
  SceneObject* arch = RaceTrack::FinishArch(world, course);
  RaceTrack::MapLine(world, course);

  ModeServices::Build(scene);

  // The controller, its screens and the place display.
  SceneObject* managerObject = scene.CreateObject("RacingManager");
  auto* m = managerObject->AddComponent<RacingManager>();
  auto* places = scene.CreateObject("PositionManager")->AddComponent<PositionManager>();
  m->positionManager = places;
  RacingPanels::Build(*m);

  // The grid: the player's slot and the opponents' slots behind the start line.
  const int playerSlot = data.value("playerSlot", 3);
  const json opponents = data.value("opponents", json::array());
  const std::vector<glm::vec3> slots = GridSlots(course, data.value("grid", json::object()),
                                                 static_cast<int>(opponents.size()) + 1);
  RaceTrack::StartGrid(world, course, slots);
  const float startYaw = TownLayout::YawFacing(course.startHeading());
  SceneObject* cars = scene.CreateObject("Cars");
  PlayerCars(*m, cars, data.value("playerCars", json::array()), slots[static_cast<std::size_t>(std::min<int>(playerSlot, static_cast<int>(slots.size()) - 1))], startYaw);
  Opponents(*m, *places, cars, opponents, slots, playerSlot, startYaw, course);

  // The driving camera and the driving overlay with the race's head-up row.
  DrivingRig::Rig driving = DrivingRig::Build(scene);
  DrivingRig::Overlay(driving);
  // A lost car goes back on the racing line near where it was, facing the
  // race's way (not where it last stood: that may be the wedge it is in).
  if (driving.rescue) {
    driving.rescue->roads = RaceTrack::RescueSpots(course);
    driving.rescue->laneOffset = 0.f;
  }
  m->_drivingCamera = driving.view;
  m->_controlsPanel = driving.overlay;
  RacingPanels::Hud(*m, *places, driving.overlay);
  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  m->_mapCamera = WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera", mapTexture, 160.f, 70.f);
  auto* minimaps = scene.CreateObject("Minimaps")->AddComponent<MinimapView>();
  minimaps->minimaps = {driving.minimap};
  minimaps->mapTexture = mapTexture;

  // The finish and the place display's end point.
  FinishPoint* finish = Finish(world, course, arch);
  finish->_drivingControls = driving.overlay;
  finish->_drivingCamera = driving.camera;
  places->_finalPoint = &finish->transform();
  RaceGuide::Build(scene, course, world, driving.overlay, finish);

  glm::vec3 gridCentre(0.f);
  for (const glm::vec3& s : slots) gridCentre += s / static_cast<float>(slots.size());
  m->_startCutscene = OpeningCutscene(world, course, gridCentre, managerObject);
}

}  // namespace game
