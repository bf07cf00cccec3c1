/*
 * Assembles the garage scene in one pass: services, light and camera, hall, turntable, controller,
 * a car per roster entry, then the canvas. BuildTurntable returns the start spot and the platter's
 * spinner, which the cars, the controller and the drag area need. The Garage component is the
 * meeting point: Vehicles fills its car lists and the panels fill its widget fields. No car is
 * left switched on here; showing one is up to the controller.
 */
#include "game/garage/GarageScene.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/UiBuilder.h"
#include "game/garage/BaseRotate.h"
#include "game/garage/DragRotateObject.h"
#include "game/garage/Garage.h"
#include "game/garage/GaragePanels.h"
#include "game/garage/UIDrage.h"
#include "game/garage/VehicleLockingDetail.h"
#include "game/world/ImpactSound.h"
#include "game/world/ModeServices.h"
#include "game/world/VehicleRoster.h"
#include "game/world/WorldSounds.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"

namespace game {
namespace {
using eng::SceneObject;
using S = GarageScene;

// The camera stands inside the door, off to one side, so the turntable sits
// right of the specs card.
constexpr glm::vec3 kCameraPosition{2.7f, S::kFloor + 2.7f, -5.7f};
constexpr glm::vec3 kCameraTarget{2.35f, S::kFloor + 0.55f, 0.9f};

// Pass isStatic as true just for things that stay put; the rim, the platter and what rides on them
// pass false because they turn. The default glow of zero adds no light of its own.
eng::MeshRenderer* Draw(SceneObject* o, std::shared_ptr<eng::Mesh> mesh, glm::vec4 color, bool isStatic, glm::vec3 glow = {}) {
  auto* r = o->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
  r->emissive = glow;
  return r;
}

SceneObject* Piece(eng::Scene& scene, const std::string& name, SceneObject* parent, glm::vec3 at) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

std::shared_ptr<eng::Mesh> Cylinder(const char* name, float radius, float height) {
  return std::make_shared<eng::Mesh>(eng::MeshFactory::Cylinder(radius, height, 48), name);
}

// Bright, even light: the hall's roof would shade a low sun, so the sun casts
// no shadows in here and the ceiling lamps glow.
void LightAndCamera(eng::Scene& scene) {
  eng::RenderSettings::ambientLight = {0.52f, 0.53f, 0.58f};
  eng::RenderSettings::fog = false;
  SceneObject* sun = scene.CreateObject("Sun");
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(glm::vec3(0.35f, -0.85f, 0.4f)), glm::vec3(0.f, 1.f, 0.f)));
  auto* light = sun->AddComponent<eng::Light>();
  light->intensity = 0.95f;
  light->shadows = false;

  SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(kCameraPosition);
  // Comes after the position is set, since the aim is taken from where the camera stands.
  cam->transform().LookAt(kCameraTarget);
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 60.f;
  camera->backgroundColor = {0.20f, 0.22f, 0.26f, 1.f};
}

// The workshop hall from the town kit, its door shut behind the camera, a
// tiled floor on its base band and three rows of ceiling lamps.
void Hall(eng::Scene& scene) {
  SceneObject* hall = BuildingKit::GarageHall(nullptr, glm::vec3(0.f), 0.f);
  // Lifted by 0.005 so the tiles don't flicker against the hall's own floor at the same height.
  SceneObject* floor = Piece(scene, "Floor", hall, {0.f, S::kFloor + 0.005f, 1.f});
  Draw(floor, std::make_shared<eng::Mesh>(eng::MeshFactory::Plane(15.5f, 13.5f), "GarageFloor"), {0.64f, 0.65f, 0.66f, 1.f}, true);
  const auto joint = std::make_shared<eng::Mesh>(eng::MeshFactory::Box({0.03f, 0.004f, 13.5f}), "GarageFloorJoint");
  for (int i = -3; i <= 3; ++i)
    Draw(Piece(scene, "Joint" + std::to_string(i + 3), floor, {static_cast<float>(i) * 2.2f, 0.003f, 0.f}), joint,
         {0.68f, 0.68f, 0.66f, 1.f}, true);
  SceneObject* lamps = scene.CreateObject("SpotLights", hall);
  const auto lampMesh = std::make_shared<eng::Mesh>(eng::MeshFactory::Box({2.4f, 0.12f, 0.5f}), "GarageLamp");
  int n = 0;
  for (float x : {-4.5f, 0.f, 4.5f})
    for (float z : {-2.5f, 2.f, 6.f})
      Draw(Piece(scene, "Spot" + std::to_string(n++), lamps, {x, 5.8f, z}), lampMesh, {1.f, 0.98f, 0.9f, 1.f}, true, {1.f, 0.96f, 0.85f});
}

// What the rest of the scene needs from the turntable: the spot cars are built at, and the spinner
// that the drag area turns along with the shown car.
struct Turntable {
  SceneObject* startPos;
  DragRotateObject* platter;
};

// The turntable: a steel base, a rim of lamps turning slowly (BaseRotate),
// the platter (spun with the shown vehicle), the floor a vehicle rests on and
// the trigger its landing thuds in.
Turntable BuildTurntable(eng::Scene& scene) {
  SceneObject* root = Piece(scene, "Turntable", nullptr, S::kTurntable);
  // Heights are relative to the root and stack up: the base fills 0 to 0.16, the rim 0.14 to 0.20,
  // the platter 0.16 to 0.24, which is kPlatterTop. Each piece is placed by its mid-height, so a
  // thicker cylinder needs a new y as well.
  Draw(Piece(scene, "Base", root, {0.f, 0.08f, 0.f}), Cylinder("TurntableBase", S::kTurntableRadius + 0.25f, 0.16f),
       KitPalette::kDarkMetal, true);

  SceneObject* rim = Piece(scene, "Rim", root, {0.f, 0.17f, 0.f});
  rim->AddComponent<BaseRotate>()->rotaion = {0.f, 14.f, 0.f};
  Draw(rim, Cylinder("TurntableRim", S::kTurntableRadius + 0.12f, 0.06f), KitPalette::kDealerOrange, false, {0.45f, 0.22f, 0.f});
  const auto stud = std::make_shared<eng::Mesh>(eng::MeshFactory::Box({0.22f, 0.05f, 0.22f}), "RimStud");
  for (int i = 0; i < 16; ++i) {
    // 16 studs at 22.5 degrees close the circle; stud 4 is at 90 degrees, so x is 3.05 and z about
    // 0. As children of the rim they turn with it.
    const float a = glm::radians(22.5f * static_cast<float>(i));
    const glm::vec3 at{std::sin(a) * (S::kTurntableRadius + 0.05f), 0.04f, std::cos(a) * (S::kTurntableRadius + 0.05f)};
    Draw(Piece(scene, "Stud" + std::to_string(i), rim, at), stud, {1.f, 0.95f, 0.8f, 1.f}, false, {1.f, 0.9f, 0.6f});
  }

  SceneObject* platter = Piece(scene, "Platter", root, {0.f, S::kPlatterTop - 0.04f, 0.f});
  Draw(platter, Cylinder("TurntablePlatter", S::kTurntableRadius, 0.08f), {0.86f, 0.87f, 0.9f, 1.f}, false);
  const auto stripe = std::make_shared<eng::Mesh>(eng::MeshFactory::Box({0.12f, 0.01f, 2.f * S::kTurntableRadius - 0.3f}), "PlatterStripe");
  for (int i = 0; i < 3; ++i) {
    // Each stripe is 5.7 long and crosses the centre, so three of them at 0, 60 and 120 degrees
    // give six even spokes. At y 0.045 a stripe lies just on the platter's top face, 0.04 above
    // its centre.
    SceneObject* s = Piece(scene, "Stripe" + std::to_string(i), platter, {0.f, 0.045f, 0.f});
    s->transform().SetLocalRotation(glm::angleAxis(glm::radians(60.f * static_cast<float>(i)), glm::vec3(0.f, 1.f, 0.f)));
    Draw(s, stripe, {0.62f, 0.64f, 0.7f, 1.f}, false);
  }
  auto* spinner = platter->AddComponent<DragRotateObject>();

  // What a vehicle stands on, and the volume its landing is heard in.
  SceneObject* floor = Piece(scene, "PlatterFloor", root, {0.f, S::kPlatterTop * 0.5f, 0.f});
  // Centred at half of kPlatterTop and kPlatterTop high, the box ends exactly at the platter's
  // surface. It hangs on the root, not on the platter, so it stays still while the platter spins.
  floor->AddComponent<eng::BoxCollider>()->size = {2.f * S::kTurntableRadius, S::kPlatterTop, 2.f * S::kTurntableRadius};
  SceneObject* landing = Piece(scene, "Landing", root, {0.f, S::kPlatterTop + 0.15f, 0.f});
  auto* trigger = landing->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {2.f * S::kTurntableRadius, 0.3f, 2.f * S::kTurntableRadius};
  landing->AddComponent<ImpactSound>()->impactSound = WorldSounds::Thud();

  // A car's underside starts at 0.24 + 0.45 = 0.69, above the landing volume's top at 0.54, so it
  // falls into the trigger instead of starting inside it. A drop height under 0.3 would lose that.
  SceneObject* start = Piece(scene, "VehicleStartPos", root, {0.f, S::kPlatterTop + S::kDropHeight, 0.f});
  start->transform().SetLocalRotation(glm::angleAxis(glm::radians(S::kShownYaw), glm::vec3(0.f, 1.f, 0.f)));
  return {start, spinner};
}

// Every vehicle of the roster, switched off until the garage shows it: a kit
// model on a body that only drops and turns, its lock detail and its spinner.
void Vehicles(eng::Scene& scene, Garage& g, const Turntable& table) {
  SceneObject* root = scene.CreateObject("Vehicles");
  const auto& roster = VehicleRoster::All();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    const VehicleRoster::Vehicle& v = roster[i];
    // All cars are built on the same spot, so two active at once would overlap. The position is
    // read from the turntable, which must exist by now.
    SceneObject* car = CarModel::Build(root, v.style, v.paint, table.startPos->transform().position(), S::kShownYaw,
                                            "Vehicle" + std::to_string(i));
    auto* body = car->AddComponent<eng::Rigidbody>();
    body->mass = v.tuning.mass;
    // Leaves just vertical movement to physics, so a car can't slide off or tip over when it
    // lands.
    body->constraints = eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezePositionZ |
                        eng::RigidbodyConstraints::FreezeRotation;
    const CarModel::Dimensions d = CarModel::DimensionsOf(v.style);
    auto* box = car->AddComponent<eng::BoxCollider>();
    box->size = {d.width, d.height, d.length};
    // Raised by half its height so that the box's bottom is at the car's origin; centred on the
    // origin, it would hold the car up by that half.
    box->center = {0.f, d.height * 0.5f, 0.f};
    auto* lock = car->AddComponent<VehicleLockingDetail>();
    lock->vehName = v.vehName;
    lock->vehPrice = v.price;
    lock->unlock = v.unlock;
    // Both lists grow once per roster entry, so index i means the same vehicle in targetObject,
    // gameVehicle, the roster and the UpgradeSystem table built from it. Skipping an entry in one
    // list would pair a car with another's spinner or upgrades.
    g.targetObject.emplace_back(car->AddComponent<DragRotateObject>());
    g.gameVehicle.emplace_back(car);
    car->SetActive(false);
  }
}

}  // namespace

void GarageScene::Build(eng::Scene& scene) {
  ModeServices::Build(scene, {.musicTrack = "Music2"});
  LightAndCamera(scene);
  Hall(scene);
  const Turntable table = BuildTurntable(scene);

  SceneObject* controller = scene.CreateObject("Garage");
  Garage* g = controller->AddComponent<Garage>();
  g->vehicleStartPos = &table.startPos->transform();
  auto* horn = controller->AddComponent<eng::AudioSource>();
  horn->clip = eng::AudioSystem::Clip("Horn");
  horn->playOnAwake = false;
  horn->volume = 0.6f;
  g->hornSound = horn;
  Vehicles(scene, *g, table);

  SceneObject* canvas = UiBuilder::Canvas("GarageCanvas", 0);
  GaragePanels::DragArea(*g, canvas);
  // DragArea has just set uIDrage, so this can't move above it. The vehicle's own spinner isn't
  // set here, as it changes with the shown car.
  g->uIDrage->baseGround = table.platter;
  GaragePanels::Specs(*g, canvas);
  GaragePanels::Browse(*g, canvas);
  GaragePanels::PlayAndUnlock(*g, canvas);
  eng::Button* plus = GaragePanels::TopBar(*g, canvas);
  GaragePanels::CashOffer(*g, canvas, plus);
  GaragePanels::Loading(*g, canvas);
}

}  // namespace game
