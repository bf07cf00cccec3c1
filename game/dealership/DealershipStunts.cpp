#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/dealership/ChangeCamera.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/DealershipBuilders.h"
#include "game/dealership/DealershipPanels.h"
#include "game/dealership/DealershipPlan.h"
#include "game/dealership/Hurdles.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/SchoolBus.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StuntModeManager.h"
#include "game/world/GpsHandler.h"
#include "game/world/ScenePlaces.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/PropKit.h"

namespace game {
namespace {

using eng::SceneObject;
using B = DealershipBuilders;

// The kicker: a ramp rising 2 m over 12 m, its lip just before the
// slow-motion gate, so a car at speed flies at the set-pieces.
void Ramp(SceneObject* root, glm::vec3 c) {
  constexpr float kRun = 12.f, kRise = 2.f, kThick = 0.6f, kWidth = 9.f;
  const float pitch = std::atan2(kRise, kRun);
  const glm::vec3 topMid = c + glm::vec3(-14.f - kRun * 0.5f, kRise * 0.5f, 0.f);
  const glm::vec3 normal(-std::sin(pitch), std::cos(pitch), 0.f);
  SceneObject* ramp = SceneObject::Create("StuntRamp", root);
  ramp->transform().SetPositionAndRotation(topMid - normal * (kThick * 0.5f), glm::angleAxis(pitch, glm::vec3(0.f, 0.f, 1.f)));
  const glm::vec3 size(std::sqrt(kRun * kRun + kRise * kRise) + 0.4f, kThick, kWidth);
  B::BoxPart(ramp, "Deck", size, glm::vec4(0.93f, 0.62f, 0.16f, 1.f), {0.f, -kThick * 0.5f, 0.f});
  ramp->AddComponent<eng::BoxCollider>()->size = size;
}

// The first set-piece: two buses end to end across the course, each knocked
// over (swapped for its wreck) by the car.
SceneObject* Buses(SceneObject* root, glm::vec3 c) {
  SceneObject* buses = ScenePlaces::Marker(root, "BusesStunt", c);
  const CarModel::Dimensions d = CarModel::DimensionsOf(CarStyle::Bus);
  for (int i = 0; i < 2; ++i) {
    const float across = (d.length * 0.5f + 0.25f) * (i == 0 ? -1.f : 1.f);
    SceneObject* bus = CarModel::Build(buses, CarStyle::Bus, CarModel::DefaultPaint(CarStyle::Bus),
                                            glm::vec3(0.f, 0.f, across), 0.f, "Bus" + std::to_string(i));
    auto* box = bus->AddComponent<eng::BoxCollider>();
    box->size = {d.width, d.height, d.length};
    box->center = {0.f, d.height * 0.5f, 0.f};
    // The car knocks a bus over rather than stopping at it: a trigger a
    // little larger than the bus takes the car before the body does.
    ScenePlaces::TriggerBox(bus, {d.width + 1.f, d.height, d.length + 0.4f});
    // The wreck: the same bus lying on its side, where the car pushed it.
    SceneObject* wreck = CarModel::Build(buses, CarStyle::Bus, CarModel::DefaultPaint(CarStyle::Bus),
                                              glm::vec3(0.3f, d.width * 0.5f, across), 0.f, "BusWreck" + std::to_string(i));
    wreck->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 0.f, 1.f)));
    wreck->SetActive(false);
    auto* school = bus->AddComponent<SchoolBus>();
    school->_destroyedBus = wreck;
    school->_collisionSound = eng::AudioSystem::Clip("Fail");
  }
  buses->SetActive(false);
  return buses;
}

// The second set-piece: a row of spike strips across the course, each ending the run.
SceneObject* Spikes(SceneObject* root, glm::vec3 c, const DealershipPlan& plan, SalePurchaseManager& m,
                    eng::DrivingCamera* camera) {
  SceneObject* spikes = ScenePlaces::Marker(root, "SpikesStunt", c);
  const float first = -plan.spikeSpacing * static_cast<float>(plan.spikeStrips - 1) * 0.5f;
  for (int i = 0; i < plan.spikeStrips; ++i) {
    const glm::vec3 at(0.f, 0.f, first + plan.spikeSpacing * static_cast<float>(i));
    SceneObject* strip = PropKit::Fence(spikes, at, 90.f, 3.f);
    auto* box = strip->AddComponent<eng::BoxCollider>();
    box->size = {3.f, 0.5f, 0.6f};
    box->center = {0.f, 0.25f, 0.f};
    auto* hurdle = strip->AddComponent<Hurdles>();
    hurdle->drivingCamera = camera;
    hurdle->host = &m;
  }
  spikes->SetActive(false);
  return spikes;
}

// The course offered after a purchase, on the grass south of the town, run
// eastwards: the start, the ramp, the slow-motion camera gate, the two
// set-pieces taken in turn, the target ring and the finish. Hidden until a
// challenge begins; every trigger reports to the controller.
void Course(SalePurchaseManager& m, SceneObject* root, glm::vec3 c, const DealershipPlan& plan,
            eng::DrivingCamera* camera) {
  const float east = TownLayout::YawFacing({1.f, 0.f});
  SceneObject* controls = m.drivingControls.get();
  m._startPosition = &ScenePlaces::Marker(root, "StuntStart", c + plan.courseStart, east)->transform();
  PropKit::GoalArrow(root, c + glm::vec3(plan.courseStart.x, 3.f, plan.courseStart.z), KitPalette::kGoal);
  Ramp(root, c);

  SceneObject* gate = ScenePlaces::Marker(root, "SlowMotionGate", c + plan.slowMotionGate, east);
  ScenePlaces::TriggerBox(gate, {2.f, 3.f, 12.f});
  auto* slow = gate->AddComponent<ChangeCamera>();
  slow->drivingCamera = camera;
  slow->drivingControls = controls;
  slow->host = &m;

  // The set-pieces are placed in their own frames, at the course's centre.
  m._busesStunt = Buses(root, c);
  m._spikesStunt = Spikes(root, c, plan, m, camera);

  SceneObject* target = ScenePlaces::Marker(root, "StuntTarget", c + plan.stuntTarget);
  PropKit::GoalRing(target, glm::vec3(0.f, 0.02f, 0.f), KitPalette::kGoalRing, 3.f);
  ScenePlaces::TriggerBox(target, {6.f, 3.f, 6.f});
  target->AddComponent<SpriteDetector>()->host = &m;

  SceneObject* finish = ScenePlaces::Marker(root, "StuntFinish", c + plan.stuntFinish, east);
  ScenePlaces::TriggerBox(finish, {2.f, 3.f, 14.f});
  auto* end = finish->AddComponent<CheckForFinalScene>();
  end->drivingCamera = camera;
  end->drivingControls = controls;
  end->host = &m;

  root->SetActive(false);
  m._stuntModeObjects = {root};
}

// The cars of the modes panel's stunt, one of each kind, parked out of sight
// (switched off) on the grass past the finish; the stunt takes one at random
// to the start.
std::vector<eng::Ref<SceneObject>> StuntCars(SceneObject* root, glm::vec3 at) {
  const CarStyle styles[] = {CarStyle::SportsCar, CarStyle::Suv, CarStyle::Pickup,
                                  CarStyle::Hatchback};
  std::vector<eng::Ref<SceneObject>> cars;
  for (std::size_t i = 0; i < std::size(styles); ++i) {
    const glm::vec3 spot = at + glm::vec3(0.f, 0.f, 5.f * static_cast<float>(i));
    eng::CarController* car = B::HeldCar(root, "StuntCar" + std::to_string(i), styles[i], static_cast<int>(i) * 4 + 1,
                                         spot, TownLayout::YawFacing({1.f, 0.f}));
    car->gameObject().SetActive(false);
    cars.emplace_back(&car->gameObject());
  }
  return cars;
}

}  // namespace

void DealershipBuilders::Stunts(eng::Scene& scene, const Site& site, SalePurchaseManager& m, eng::DrivingCamera* view) {
  const glm::vec2 lo = site.town.Min(), hi = site.town.Max();
  const glm::vec3 course((lo.x + hi.x) * 0.5f, 0.f, hi.y + site.plan.courseBeyondTown);
  Course(m, scene.CreateObject("StuntCourse"), course, site.plan, view);

  // The stunt of the modes panel: a random car of its own on the course,
  // driven as a bought car is, the character and its overlay put away.
  auto* stunt = scene.CreateObject("StuntModeManager")->AddComponent<StuntModeManager>();
  stunt->_modesPanel = m._modesPanel;
  stunt->_spikesStunt = m._spikesStunt;
  stunt->_busesStunt = m._busesStunt;
  stunt->_stuntModeObjectsToEnable = {m._stuntModeObjects.front(), m.drivingCamera, m.drivingControls};
  stunt->_stuntModeObjectsToDisable = {m.driver, m.driverCamera, m.driverCanvasControls, m.miniMapOnDriving,
                                       &m.gpsHandler->gameObject()};
  stunt->_playerCars = StuntCars(scene.CreateObject("StuntCars"), course + site.plan.stuntCarsAt);
  stunt->drivingCamera = view;
  stunt->_stuntPosition = m._startPosition;
  DealershipPanels::BindModesPanel(m, &stunt->gameObject(), m.driver.get());
}

}  // namespace game
