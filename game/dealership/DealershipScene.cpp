#include "game/dealership/DealershipScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoundCall.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/MeshCollider.h"
#include "engine/vehicle/OnScreenJoystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ThirdPersonFollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/ads/AdsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/SoundBase.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/Cafeteria.h"
#include "game/dealership/CarsForSale.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/ChangeCamera.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/ConversationPanels.h"
#include "game/dealership/DealerPages.h"
#include "game/dealership/DealershipPanels.h"
#include "game/dealership/Home.h"
#include "game/dealership/Hurdles.h"
#include "game/dealership/SchoolBus.h"
#include "game/dealership/MainPlayer.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/SkillsManager.h"
#include "game/dealership/Sleeping.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StopBuyer.h"
#include "game/dealership/StuntModeManager.h"
#include "game/dealership/StuntVehicle.h"
#include "game/core/SceneNames.h"
#include "game/world/CameraSettings.h"
#include "game/world/DrivingRig.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/OnFootRig.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/TownLife.h"
#include "game/world/GpsHandler.h"
#include "game/world/Layer.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/Movement.h"
#include "game/world/Waypoint.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using eng::SceneObject;

// The dealership is reachable from the menu ("Career") and from its own
// restart, which spells the name "CarSaleGamePlay".
[[maybe_unused]] const bool kRegistered = [] {
  eng::SceneManager::Register(SceneNames::kDealership, DealershipScene::Build);
  eng::SceneManager::RegisterAlias(SceneNames::kDealershipRestart, SceneNames::kDealership);
  return true;
}();

// The buyers' talk volume: a trigger moving with a walking figure is not
// reliably met by the character, so the player talks to a buyer at the spot
// where buyers stop. The spot hands the character's enter and exit to every
// called buyer (the buyers share one talk button, and only the one called
// for the listing stands there).
class BuyerTalkSpot : public eng::Component {
 public:
  std::vector<eng::Ref<Buyer>> buyers;

  void OnTriggerEnter(eng::Collider& other) override {
    if (!other.CompareTag("Player")) return;
    for (auto& b : buyers)
      if (b && b->gameObject().activeInHierarchy()) b->OnTriggerEnter(other);
  }
  void OnTriggerExit(eng::Collider& other) override {
    if (!other.CompareTag("Player")) return;
    for (auto& b : buyers)
      if (b && b->gameObject().activeInHierarchy()) b->OnTriggerExit(other);
  }
};

using Places = ScenePlaces;
glm::quat Yaw(float degrees) { return Places::Yaw(degrees); }
glm::vec3 Ahead(float yaw, float metres) { return Places::Ahead(yaw, metres); }
glm::vec3 AnchorAt(const eng::TownLayout& town, const std::string& name, float* yaw = nullptr) {
  return Places::AnchorAt(town, name, yaw);
}
SceneObject* Marker(SceneObject* parent, const std::string& name, glm::vec3 at, float yaw = 0.f) {
  return Places::Marker(parent, name, at, yaw);
}
eng::BoxCollider* TriggerBox(SceneObject* o, glm::vec3 size) { return Places::TriggerBox(o, size); }

// A car of the player's kind held still and out of the player's hands until
// it is handed over (a seller's car when bought, a stunt car when its stunt
// starts), tagged as a bought car is ("Vehicle").
// A label of the card of the car in hand.
eng::Text* RecordLabel(SceneObject* card, const std::string& name) {
  eng::Transform* t = card ? card->transform().Find(name) : nullptr;
  return t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
}

eng::CarController* HeldCar(SceneObject* parent, const std::string& name, eng::CarStyle style, int paint,
                              glm::vec3 at, float yaw) {
  const glm::vec4 colour = eng::KitPalette::kPaints[static_cast<std::size_t>(paint) % std::size(eng::KitPalette::kPaints)];
  eng::CarController* controller = WorldPieces::PlayerCar(parent, name, style, colour, at + glm::vec3(0.f, 0.3f, 0.f), yaw);
  SceneObject& o = controller->gameObject();
  o.SetTag(StuntVehicle::kTag);
  if (auto* body = o.GetComponent<eng::Rigidbody>()) body->constraints = eng::RigidbodyConstraints::FreezeAll;
  controller->KillEngine();
  controller->canControl = true;
  controller->SetEnabled(false);
  return controller;
}

// The dealership's plot: the builder places the forecourt's pieces in its
// frame (x right, -Z towards the street; the showroom's glass front at z 2).
eng::TownLayout::Lot DealerLot(const eng::TownLayout& town, glm::vec3 door, float yaw) {
  for (const eng::TownLayout::Lot& lot : town.lots)
    if (lot.use == eng::TownLayout::LotUse::Dealership) return lot;
  eng::TownLayout::Lot lot;  // every town has one; a plot round the door otherwise
  lot.use = eng::TownLayout::LotUse::Dealership;
  lot.center = door;
  lot.yaw = yaw;
  return lot;
}

// The footpath along the showroom's glass front (plot frame x -16.5..4.5,
// z 0..2, between the parking bays and the glass), a kerb's height above the
// forecourt, its front edge dropped down to the bays. On foot it is a plain
// step the character steps up (the box); while a bought car is driven in,
// the footpath's own shape takes over (the mesh), so the wheels roll up the
// dropped edge instead of striking a step.
constexpr float kFootPathTop = eng::RoadKit::kPavementTop;
constexpr glm::vec3 kFootPathCentre{-6.f, 0.f, 1.f};
constexpr glm::vec3 kFootPathSize{21.f, kFootPathTop, 2.f};
constexpr float kFootPathDrop = 0.45f;  // how far the dropped edge reaches into the bays

eng::MeshData FootPathShape() {
  using S = eng::KitShapes;
  const float x = kFootPathSize.x * 0.5f, z = kFootPathSize.z * 0.5f, h = kFootPathTop, toe = z + kFootPathDrop;
  eng::MeshData m;
  for (float sx : {-1.f, 1.f})
    S::Quad(m, {sx * x, 0.f, -toe}, {sx * x, h, -z}, {sx * x, h, z}, {sx * x, 0.f, z}, {sx, 0.f, 0.f});
  S::Quad(m, {-x, 0.f, -toe}, {x, 0.f, -toe}, {x, h, -z}, {-x, h, -z}, {0.f, kFootPathDrop, -h});  // the dropped edge
  S::Quad(m, {-x, h, -z}, {x, h, -z}, {x, h, z}, {-x, h, z}, {0.f, 1.f, 0.f});
  S::Quad(m, {-x, 0.f, z}, {x, 0.f, z}, {x, h, z}, {-x, h, z}, {0.f, 0.f, 1.f});
  return m;
}

void FootPath(SalePurchaseManager& m, SceneObject* parent, const eng::TownLayout::Lot& lot) {
  const auto mesh = eng::KitMeshes::Get("Dealership/FootPath", FootPathShape);
  SceneObject* path = eng::KitMeshes::Part(parent, "FootPath", mesh, eng::KitPalette::kPavement,
                                           eng::TownLayout::LotPoint(lot, kFootPathCentre), lot.yaw, true, false);
  auto* step = path->AddComponent<eng::BoxCollider>();
  step->size = kFootPathSize;
  step->center = {0.f, kFootPathTop * 0.5f, 0.f};
  step->walkable = true;
  auto* kerb = path->AddComponent<eng::MeshCollider>();
  kerb->sharedMesh = mesh;
  kerb->SetEnabled(false);  // a purchase switches to it
  m._footPathBoxCollider = step;
  m._footPathMeshCollider = kerb;
}

// Where the walk-in buyers wait (plot frame): a row across the front of the
// forecourt, clear of the driveway (x 8) and the sign pylon.
constexpr glm::vec3 kBuyerWaits[] = {
    {-16.f, 0.f, -13.f}, {-10.f, 0.f, -13.f}, {-4.f, 0.f, -13.f}, {2.f, 0.f, -13.f}, {14.f, 0.f, -11.f}};
static_assert(std::size(kBuyerWaits) >= static_cast<std::size_t>(DealershipScene::kBuyers));

// The cars of the modes panel's stunt, one of each kind, parked out of sight
// (switched off) on the grass past the finish; the stunt takes one at random
// to the start.
std::vector<eng::Ref<SceneObject>> StuntCars(SceneObject* root, glm::vec3 at) {
  const eng::CarStyle styles[] = {eng::CarStyle::SportsCar, eng::CarStyle::Suv, eng::CarStyle::Pickup,
                                  eng::CarStyle::Hatchback};
  std::vector<eng::Ref<SceneObject>> cars;
  for (std::size_t i = 0; i < std::size(styles); ++i) {
    const glm::vec3 spot = at + glm::vec3(0.f, 0.f, 5.f * static_cast<float>(i));
    eng::CarController* car = HeldCar(root, "StuntCar" + std::to_string(i), styles[i], static_cast<int>(i) * 4 + 1, spot,
                                        eng::TownLayout::YawFacing({1.f, 0.f}));
    car->gameObject().SetActive(false);
    cars.emplace_back(&car->gameObject());
  }
  return cars;
}

// The stunt course offered after a purchase, on the grass south of the town,
// run eastwards: the start, the slow-motion camera gate, the two set-pieces
// (a pair of buses, a row of spikes) taken in turn, the target ring and the
// finish. Hidden until a challenge begins.
SceneObject* BoxPart(SceneObject* parent, const std::string& name, glm::vec3 size, const glm::vec4& colour,
                     glm::vec3 at);

void StuntCourse(SalePurchaseManager& m, SceneObject* root, glm::vec3 c, eng::DrivingCamera* camera,
                 SceneObject* controls) {
  const float east = eng::TownLayout::YawFacing({1.f, 0.f});
  m._startPosition = &Marker(root, "StuntStart", c + glm::vec3(-70.f, 0.6f, 0.f), east)->transform();
  eng::PropKit::GoalArrow(root, c + glm::vec3(-70.f, 3.f, 0.f), eng::KitPalette::kGoal);

  // The kicker: a ramp rising 2 m over 12 m, its lip just before the
  // slow-motion gate, so a car at speed flies at the set-pieces.
  {
    constexpr float kRun = 12.f, kRise = 2.f, kThick = 0.6f, kWidth = 9.f;
    const float pitch = std::atan2(kRise, kRun);
    const glm::vec3 topMid = c + glm::vec3(-14.f - kRun * 0.5f, kRise * 0.5f, 0.f);
    const glm::vec3 normal(-std::sin(pitch), std::cos(pitch), 0.f);
    SceneObject* ramp = SceneObject::Create("StuntRamp", root);
    ramp->transform().SetPositionAndRotation(topMid - normal * (kThick * 0.5f),
                                             glm::angleAxis(pitch, glm::vec3(0.f, 0.f, 1.f)));
    const glm::vec3 size(std::sqrt(kRun * kRun + kRise * kRise) + 0.4f, kThick, kWidth);
    BoxPart(ramp, "Deck", size, glm::vec4(0.93f, 0.62f, 0.16f, 1.f), {0.f, -kThick * 0.5f, 0.f});
    auto* deck = ramp->AddComponent<eng::BoxCollider>();
    deck->size = size;
  }

  SceneObject* gate = Marker(root, "SlowMotionGate", c + glm::vec3(-12.f, 0.f, 0.f), east);
  TriggerBox(gate, {2.f, 3.f, 12.f});
  auto* slow = gate->AddComponent<ChangeCamera>();
  slow->drivingCamera = camera;
  slow->drivingControls = controls;

  // The set-pieces are placed in their own frames, at the course's centre.
  // The buses stand end to end across the course.
  SceneObject* buses = Marker(root, "BusesStunt", c);
  for (int i = 0; i < 2; ++i) {
    const eng::CarModel::Dimensions d = eng::CarModel::DimensionsOf(eng::CarStyle::Bus);
    const float across = (d.length * 0.5f + 0.25f) * (i == 0 ? -1.f : 1.f);
    SceneObject* bus = eng::CarModel::Build(buses, eng::CarStyle::Bus, eng::CarModel::DefaultPaint(eng::CarStyle::Bus),
                                            glm::vec3(0.f, 0.f, across), 0.f, "Bus" + std::to_string(i));
    auto* box = bus->AddComponent<eng::BoxCollider>();
    box->size = {d.width, d.height, d.length};
    box->center = {0.f, d.height * 0.5f, 0.f};
    // The car knocks a bus over rather than stopping at it: a trigger a
    // little larger than the bus takes the car before the body does.
    TriggerBox(bus, {d.width + 1.f, d.height, d.length + 0.4f});
    // The wreck: the same bus lying on its side, where the car pushed it.
    SceneObject* wreck = eng::CarModel::Build(buses, eng::CarStyle::Bus, eng::CarModel::DefaultPaint(eng::CarStyle::Bus),
                                              glm::vec3(0.3f, d.width * 0.5f, across), 0.f, "BusWreck" + std::to_string(i));
    wreck->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 0.f, 1.f)));
    wreck->SetActive(false);
    auto* school = bus->AddComponent<SchoolBus>();
    school->_destroyedBus = wreck;
    school->_collisionSound = eng::AudioSystem::Clip("Fail");
  }
  buses->SetActive(false);
  m._busesStunt = buses;

  SceneObject* spikes = Marker(root, "SpikesStunt", c);
  for (int i = 0; i < 5; ++i) {  // a row of strips across the course
    SceneObject* strip = eng::PropKit::Fence(spikes, glm::vec3(0.f, 0.f, -8.f + 4.f * static_cast<float>(i)), 90.f, 3.f);
    auto* box = strip->AddComponent<eng::BoxCollider>();
    box->size = {3.f, 0.5f, 0.6f};
    box->center = {0.f, 0.25f, 0.f};
    strip->AddComponent<Hurdles>()->drivingCamera = camera;
  }
  spikes->SetActive(false);
  m._spikesStunt = spikes;

  SceneObject* target = Marker(root, "StuntTarget", c + glm::vec3(40.f, 0.f, 0.f));
  eng::PropKit::GoalRing(target, glm::vec3(0.f, 0.02f, 0.f), eng::KitPalette::kGoalRing, 3.f);
  TriggerBox(target, {6.f, 3.f, 6.f});
  target->AddComponent<SpriteDetector>();

  SceneObject* finish = Marker(root, "StuntFinish", c + glm::vec3(60.f, 0.f, 0.f), east);
  TriggerBox(finish, {2.f, 3.f, 14.f});
  auto* end = finish->AddComponent<CheckForFinalScene>();
  end->drivingCamera = camera;
  end->drivingControls = controls;

  root->SetActive(false);
  m._stuntModeObjects = {root};
}


// A plain box part (counters, trays, dishes), one shared mesh per size.
SceneObject* BoxPart(SceneObject* parent, const std::string& name, glm::vec3 size, const glm::vec4& colour,
                     glm::vec3 at) {
  const std::string key = "DealerBox/" + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
  auto mesh = eng::KitMeshes::Get(key, [size] {
    eng::MeshData box = eng::MeshFactory::Box(size);
    for (glm::vec3& p : box.positions) p.y += size.y * 0.5f;  // standing on its base
    return box;
  });
  return eng::KitMeshes::Part(parent, name, mesh, colour, at, 0.f, false);
}

// The food stand by the dealership: a counter with the bartender behind it,
// the trays (carried, then on the counter) and a table where the meal is
// eaten in a short cut scene. The player walks into the stand's volume to
// see the menu. Prices: burger 50, pizza 80, taco 30.
void FoodStand(SceneObject* root, glm::vec3 at, float yaw, SceneObject* mainCamera) {
  SceneObject* stand = Marker(root, "FoodStand", at, yaw);
  TriggerBox(stand, {5.f, 2.2f, 4.f});
  auto* cafe = stand->AddComponent<Cafeteria>();
  cafe->deal1 = 50;
  cafe->deal2 = 80;
  cafe->deal3 = 30;
  cafe->_mainCamera = mainCamera;

  // Local frame of the stand: the counter ahead (-Z), the bartender beyond it.
  const glm::vec4 wood(0.55f, 0.36f, 0.2f, 1.f), tray(0.75f, 0.75f, 0.78f, 1.f);
  BoxPart(stand, "Counter", {3.f, 1.05f, 0.7f}, wood, {0.f, 0.f, -2.f});
  SceneObject* bartender = eng::PersonModel::Build(stand, eng::PersonModel::RandomLook(404u), glm::vec3(0.f), 0.f, "Bartender");
  bartender->transform().SetLocalPosition({0.f, 0.f, -2.9f});
  bartender->transform().SetLocalRotation(Yaw(180.f));
  auto* anim = bartender->AddComponent<eng::Animator>();
  anim->AddParameter("IsServing", eng::AnimatorParameterType::Bool);
  cafe->bartenderAnim = anim;
  auto* voice = bartender->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  cafe->bartenderAudio = voice;
  // No greeting lines are recorded yet: the bartender greets in silence until `greetings` are filled.

  const glm::vec4 dishColours[3] = {{0.7f, 0.45f, 0.2f, 1.f}, {0.9f, 0.75f, 0.3f, 1.f}, {0.95f, 0.6f, 0.15f, 1.f}};
  const char* dishNames[3] = {"Burger", "Pizza", "Taco"};
  auto tray3 = [&](SceneObject* parent, const std::string& prefix, std::vector<eng::Ref<SceneObject>>& out) {
    for (int i = 0; i < 3; ++i) {
      SceneObject* dish = BoxPart(parent, prefix + dishNames[i], {0.22f, 0.08f, 0.22f}, dishColours[i], {0.f, 0.03f, 0.f});
      dish->SetActive(false);
      out.emplace_back(dish);
    }
  };
  SceneObject* inHand = BoxPart(bartender, "TrayInHand", {0.45f, 0.03f, 0.32f}, tray, {0.f, 1.05f, -0.35f});
  // The ordered dish shows in the bartender's hands at once; the tray joins it under the dish later.
  SceneObject* hands = eng::KitMeshes::Child(bartender, "Hands", {0.f, 1.05f, -0.35f});
  tray3(hands, "Hand", cafe->DealsInTrayHand);
  cafe->trayInHand = inHand;
  SceneObject* onCounter = BoxPart(stand, "TrayOnCounter", {0.45f, 0.03f, 0.32f}, tray, {0.f, 1.06f, -2.f});
  tray3(onCounter, "Counter", cafe->DealsInTrayCounter);
  cafe->trayOnCounter = onCounter;
  SceneObject* table = BoxPart(stand, "Table", {1.2f, 0.75f, 0.8f}, wood, {2.6f, 0.f, 0.5f});
  SceneObject* tableTop = eng::KitMeshes::Child(table, "Plate", {0.f, 0.78f, 0.f});
  tray3(tableTop, "Table", cafe->DealsInTrayOnTable);

  // Seen from the customer's side, over the counter at the bartender.
  const glm::vec3 counterTop = at + glm::vec3(0.f, 1.1f, 0.f) + Ahead(yaw, 2.f);
  cafe->counterCam = SceneCameras::CloseUp(stand, "CounterCamera", counterTop + Ahead(yaw, -2.2f) + glm::vec3(0.f, 0.6f, 0.f),
                                           counterTop + Ahead(yaw, 0.6f) + glm::vec3(0.f, 0.3f, 0.f));

  // The meal: a camera eases round the table while the dish is on it; the
  // dish shows early on, and the end brings the "Still hungry?" choice.
  SceneObject* eating = SceneObject::Create("EatingCutScene", stand);
  SceneObject* eatCam = SceneObject::Create("EatingCamera", eating);
  auto* eatView = eatCam->AddComponent<eng::Camera>();
  eatView->backgroundColor = {eng::KitSky::kSkyColor, 1.f};
  SceneCameras::HideRouteLine(*eatView);
  auto clip = std::make_shared<eng::AnimationClip>("Eating", 4.f);
  clip->AddPosition("EatingCamera", {{0.f, {4.2f, 1.6f, 2.2f}}, {4.f, {3.6f, 1.4f, 1.9f}}});
  clip->AddEulerRotation("EatingCamera", {{0.f, {-25.f, 35.f, 0.f}}, {4.f, {-30.f, 25.f, 0.f}}});
  clip->AddEvent(0.5f, eng::BoundCall::Make(stand, "Cafeteria", "CheckPurchasedDeal"));
  clip->AddEvent(4.f, eng::BoundCall::Make(stand, "Cafeteria", "CanEatAgian"));
  eating->AddComponent<eng::CutScene>()->clip = clip;
  eating->SetActive(false);
  cafe->eatingCutScene = eating;

  DealerPages::FoodStandPanels(UiBuilder::Canvas("FoodStandCanvas", 2), *cafe);
}

// The bed, in the front yard of the player's house: walking into it plays
// the sleeping cut scene (the view sinks towards the pillow and fades), whose
// end wakes the player at the dealership.
void Bed(SceneObject* root, glm::vec3 at, float yaw) {
  SceneObject* bed = Marker(root, "Bed", at, yaw);
  TriggerBox(bed, {2.4f, 1.6f, 2.8f});
  BoxPart(bed, "Frame", {1.4f, 0.45f, 2.1f}, {0.45f, 0.3f, 0.2f, 1.f}, {0.f, 0.f, 0.f});
  BoxPart(bed, "Mattress", {1.3f, 0.15f, 2.f}, {0.92f, 0.92f, 0.95f, 1.f}, {0.f, 0.45f, 0.f});
  BoxPart(bed, "Pillow", {0.9f, 0.12f, 0.4f}, {0.8f, 0.85f, 1.f, 1.f}, {0.f, 0.6f, -0.75f});
  auto* sleeping = bed->AddComponent<Sleeping>();

  SceneObject* scene = SceneObject::Create("SleepingCutScene", bed);
  SceneObject* cam = SceneObject::Create("SleepingCamera", scene);
  auto* view = cam->AddComponent<eng::Camera>();
  view->backgroundColor = {eng::KitSky::kSkyColor, 1.f};
  SceneCameras::HideRouteLine(*view);
  auto clip = std::make_shared<eng::AnimationClip>("Sleeping", 3.f);
  clip->AddPosition("SleepingCamera", {{0.f, {0.f, 2.4f, 2.6f}}, {3.f, {0.f, 1.2f, 0.4f}}});
  clip->AddEulerRotation("SleepingCamera", {{0.f, {-30.f, 0.f, 0.f}}, {3.f, {-60.f, 0.f, 0.f}}});
  clip->AddEvent(3.f, eng::BoundCall::Make(bed, "Sleeping", "Awaken"));
  scene->AddComponent<eng::CutScene>()->clip = clip;
  scene->SetActive(false);
  sleeping->sleepingScene = scene;
}

}  // namespace

void DealershipScene::Build(eng::Scene& scene) {
  eng::TownLayout::Settings settings;
  settings.blocksX = 3;
  settings.blocksZ = 2;
  settings.sellerSpots = kSellers;
  const eng::TownLayout town = eng::TownLayout::Generate(kTownSeed, settings);

  // Sky, sun and the town.
  eng::KitSky::Daylight(scene.CreateObject("Sky"));
  SceneObject* world = scene.CreateObject("World");
  eng::TownBuilder::Build(town, world);
  if (eng::Transform* ground = world->transform().Find("Town/Ground"))
    for (auto* box : ground->gameObject().GetComponents<eng::BoxCollider>()) box->walkable = false;

  // The run-long services when the scene is started on its own, then the
  // scene's sound and music players.
  ModeServices::Build(scene);

  // The controller and its screens.
  auto* m = scene.CreateObject("SalePurchaseManager")->AddComponent<SalePurchaseManager>();
  SceneObject* canvas = DealershipPanels::Build(*m);
  m->_bonusSound = eng::AudioSystem::Clip("Click");

  // The dealership's places.
  float dealerYaw = 0.f;
  const glm::vec3 door = AnchorAt(town, "Dealership", &dealerYaw);
  float startYaw = 0.f;
  const glm::vec3 start = AnchorAt(town, "PlayerStart", &startYaw);
  SceneObject* places = scene.CreateObject("Places");

  const eng::TownLayout::Lot dealerLot = DealerLot(town, door, dealerYaw);
  FootPath(*m, places, dealerLot);

  // The showroom is solid to the character, so the computer is reached from
  // a spot on the footpath by the glass front, beside the door.
  SceneObject* pc = Marker(places, "PC", eng::TownLayout::LotPoint(dealerLot, {0.f, 0.f, 0.9f}), dealerYaw);
  pc->SetTag(MainPlayer::kComputerTag);
  TriggerBox(pc, {2.4f, 2.f, 1.6f});

  float parkYaw = 0.f;
  const glm::vec3 park = AnchorAt(town, "ParkingSpot0", &parkYaw);
  SceneObject* home = Marker(places, "Home", park, parkYaw);
  TriggerBox(home, {3.5f, 2.5f, 5.5f});
  auto* homeSpot = home->AddComponent<Home>();
  // The character gets out on the footpath behind the bay, on top of it.
  homeSpot->_driverHomePosition =
      &Marker(places, "DriverHomePosition", park + Ahead(parkYaw, 4.f) + glm::vec3(0.f, kFootPathTop, 0.f), parkYaw)->transform();
  homeSpot->_homePCPosition = &pc->transform();
  home->SetActive(false);  // shown when a bought car is on its way
  for (int bay = 1; bay < eng::BuildingKit::kDealershipBayCount; ++bay) {
    float bayYaw = 0.f;
    const glm::vec3 at = AnchorAt(town, "ParkingSpot" + std::to_string(bay), &bayYaw);
    m->_parkingBays.emplace_back(&Marker(places, "Bay" + std::to_string(bay), at, bayYaw)->transform());
  }
  m->_homePosition = &home->transform();

  SceneObject* buyerSpot = Marker(places, "BuyerPosition", door + Ahead(dealerYaw, 3.f), dealerYaw + 180.f);
  TriggerBox(buyerSpot, {5.f, 2.f, 5.f});  // where the character talks to the buyer standing there
  // Buyers stop in a tighter volume, so they stand near the spot from whichever side they come.
  SceneObject* buyerStop = Marker(buyerSpot, "BuyerStop", buyerSpot->transform().position(), dealerYaw + 180.f);
  TriggerBox(buyerStop, {2.4f, 2.f, 2.4f});
  buyerStop->AddComponent<StopBuyer>();
  m->_buyerPosition = &buyerSpot->transform();

  SceneObject* busStop = Marker(places, "BusStop", AnchorAt(town, "BusStop"));
  busStop->SetTag(MainPlayer::kBusStopTag);
  TriggerBox(busStop, {3.f, 2.f, 2.f});
  m->_busStop = &busStop->transform();
  int neighbour = 0;
  for (const char* anchor : {"AuctionHall", "Garage", "FuelStation", "TownCentre"}) {
    float yaw = 0.f;
    const glm::vec3 at = AnchorAt(town, anchor, &yaw);
    m->_busStopAfter.emplace_back(
        &Marker(places, "Neighbour" + std::to_string(neighbour++), at + Ahead(yaw, 3.f), yaw)->transform());
  }

  // The on-foot character with its follow camera, and the driving camera.
  OnFootRig::Options foot;
  // In the gap of the dealership's front hedge, facing the forecourt: the
  // first W walks straight up to the showroom.
  foot.position = start + Ahead(startYaw - 90.f, 10.f);
  foot.yaw = startYaw + 180.f;
  OnFootRig::Rig onFoot = OnFootRig::Build(scene, foot);
  onFoot.character->AddComponent<MainPlayer>();
  SceneObject* driver = onFoot.character;
  SceneObject* driverCamera = onFoot.camera;
  m->driver = driver;
  m->driverCamera = driverCamera;
  DrivingRig::Rig driving = DrivingRig::Build(scene);
  DrivingRig::KeepInTown(driving, town);
  SceneObject* drivingCamera = driving.camera;
  eng::DrivingCamera* drivingView = driving.view;
  m->drivingCamera = drivingCamera;

  // Minimap and route line.
  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  MapLookAtCamera* map = WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera", mapTexture);
  m->mapLookAtCamera = &map->gameObject();
  m->gpsHandler = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");

  // The on-foot overlay (joystick, minimap) and the driving overlay, under
  // their own canvases below the controller's screens.
  OnFootRig::Overlay(onFoot, foot);
  SceneObject* footCanvas = onFoot.overlay;
  m->driverCanvasControls = footCanvas;
  m->miniMap = onFoot.minimapFrame;
  DrivingRig::Overlay(driving);
  SceneObject* driveCanvas = driving.overlay;
  m->drivingControls = driveCanvas;
  m->miniMapOnDriving = driving.minimapFrame;

  // Cash rides on each overlay in a pill of its own, left of the corner
  // buttons (the camera button when driving), so it shows and hides with it.
  auto cashPill = [](SceneObject* overlay, const std::string& name, eng::Text* label) {
    if (!label) return;
    eng::Image* pill = UiBuilder::Panel(name, overlay, {1.f, 1.f}, {-470.f, -70.f}, {300.f, 84.f},
                                        UiBuilder::Color(0x14232E, 0.8f), 42.f, "pill");
    UiBuilder::PassTapsThrough(pill->gameObject());
    label->transform().SetParent(&pill->transform(), false);
    if (auto* rect = label->gameObject().GetComponent<eng::RectTransform>()) {
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = {0.f, 0.f};
      rect->sizeDelta = {280.f, 70.f};
    }
    label->gameObject().SetActive(true);
  };
  cashPill(footCanvas, "CashPill", m->_currency.get());
  cashPill(driveCanvas, "CashPillDriving", m->_currencyOnDriving.get());

  auto* minimaps = scene.CreateObject("Minimaps")->AddComponent<MinimapView>();
  minimaps->minimaps = {onFoot.minimap, driving.minimap};
  minimaps->mapTexture = mapTexture;

  // Roadside sellers, each by a car, and their shared conversation screen.
  SceneObject* sellersRoot = scene.CreateObject("Sellers");
  SceneObject* carsRoot = scene.CreateObject("CarsForSale");
  std::vector<ConversationManager*> sellers;
  const std::vector<CarsForSale::Car>& offers = CarsForSale::Default();
  for (int i = 0; i < kSellers; ++i) {
    const eng::TownLayout::Anchor* spot = town.FindAnchor("SellerSpot" + std::to_string(i));
    const eng::TownLayout::Anchor* stand = town.FindAnchor("SellerStand" + std::to_string(i));
    if (!spot || !stand || i >= static_cast<int>(offers.size())) break;
    const CarsForSale::Car& offer = offers[static_cast<std::size_t>(i)];
    // The car's name is what the listing editor shows for the car in hand.
    eng::CarController* car = HeldCar(carsRoot, offer.brand + " " + offer.model, offer.style, i * 3 + 2, spot->position, spot->yaw);
    SceneObject* person = eng::PersonModel::Build(sellersRoot, eng::PersonModel::RandomLook(200u + static_cast<std::uint32_t>(i)),
                                                  stand->position, stand->yaw, "Seller" + std::to_string(i));
    TriggerBox(person, {3.f, 2.f, 3.f});
    auto* seller = person->AddComponent<ConversationManager>();
    seller->_vehicleController = car;
    seller->_cameraSettings = car->gameObject().GetComponent<CameraSettings>();
    seller->_vehiclePrice = offer.price;
    seller->_brand = offer.brand;
    seller->_model = offer.model;
    seller->_year = offer.year;
    seller->_km = offer.km;
    seller->_brandTitle = m->_brandTitle;
    seller->_modelNumber = m->_modelNumber;
    seller->_yearNumber = m->_yearNumber;
    seller->_driven = m->_driven;
    seller->_yearRecordNumber = RecordLabel(m->_record.get(), "RecordYear");
    seller->_drivenOnRecord = RecordLabel(m->_record.get(), "RecordDriven");
    seller->_priceOnRecord = RecordLabel(m->_record.get(), "RecordPrice");
    seller->_dealer = person;
    // A two-shot of the seller beside the car for sale, taken from the side
    // the seller faces, square to the line between them.
    glm::vec3 toCar = spot->position - stand->position;
    toCar.y = 0.f;
    toCar = glm::length(toCar) > 0.01f ? glm::normalize(toCar) : Ahead(stand->yaw + 90.f, 1.f);
    glm::vec3 side = glm::cross(glm::vec3(0.f, 1.f, 0.f), toCar);
    if (glm::dot(side, Ahead(stand->yaw, 1.f)) < 0.f) side = -side;
    const glm::vec3 mid = glm::mix(stand->position, spot->position, 0.4f);
    const glm::vec3 eye = mid + side * 6.f + glm::vec3(0.f, 2.1f, 0.f);
    const glm::vec3 look = mid + glm::vec3(0.f, 1.2f, 0.f);
    seller->_dealerCamera = SceneCameras::CloseUp(person, "SellerCamera", eye, look);
    sellers.push_back(seller);
  }
  auto* bargain = scene.CreateObject("BargainManager")->AddComponent<BargainManager>();
  const ConversationPanels::Seller sellerScreen = ConversationPanels::SellerConversation(canvas, sellers, *bargain);
  m->conversationsToBuyParent = sellerScreen.container;

  // Walk-in buyers waiting across the forecourt, called one at a time once a car is listed.
  SceneObject* buyersRoot = scene.CreateObject("Buyers");
  std::vector<Buyer*> buyers;
  for (int i = 0; i < kBuyers; ++i) {
    const glm::vec3 at = eng::TownLayout::LotPoint(dealerLot, kBuyerWaits[i]);
    SceneObject* person = eng::PersonModel::Build(buyersRoot, eng::PersonModel::RandomLook(300u + static_cast<std::uint32_t>(i)),
                                                  at, dealerYaw + 180.f, "Buyer" + std::to_string(i));
    // The walking body (what the stop spot sees) is a kinematic child; the
    // talk trigger stays on the figure, a ghost the character walks into.
    SceneObject* walker = SceneObject::Create("Body", person);
    walker->SetTag("Buyer");
    auto* body = walker->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = walker->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0.f, 0.9f, 0.f};
    auto* agent = person->AddComponent<eng::NavMeshAgent>();
    agent->speed = 1.6f;
    agent->SetEnabled(false);
    person->AddComponent<eng::Animator>()->AddParameter("Move", eng::AnimatorParameterType::Bool);
    auto* buyer = person->AddComponent<Buyer>();
    const glm::vec3 face = buyerSpot->transform().position() + glm::vec3(0.f, 1.6f, 0.f);
    buyer->_dealerCamera = SceneCameras::CloseUp(buyersRoot, "BuyerCamera" + std::to_string(i),
                                                 face + Ahead(dealerYaw, -3.f) + glm::vec3(0.f, 0.2f, 0.f), face);
    buyer->_dealer = person;
    buyer->_dealerResetPosition = &Marker(buyersRoot, "BuyerHome" + std::to_string(i), at, dealerYaw + 180.f)->transform();
    person->SetActive(false);
    buyers.push_back(buyer);
    m->_buyers.emplace_back(person);
  }
  const ConversationPanels::BuyerSide buyerScreen = ConversationPanels::BuyerConversation(canvas, buyers);
  m->conversationsToSellParent = buyerScreen.container;
  auto* talkSpot = buyerSpot->AddComponent<BuyerTalkSpot>();
  for (Buyer* b : buyers) talkSpot->buyers.emplace_back(b);
  m->_priceOnConversationPage = buyerScreen.pitch;

  const glm::vec2 lo = town.Min(), hi = town.Max();
  const glm::vec3 course((lo.x + hi.x) * 0.5f, 0.f, hi.y + 45.f);
  StuntCourse(*m, scene.CreateObject("StuntCourse"), course, drivingView, driveCanvas);

  // The stunt of the modes panel: a random car of its own on the course,
  // driven as a bought car is, the character and its overlay put away.
  auto* stunt = scene.CreateObject("StuntModeManager")->AddComponent<StuntModeManager>();
  stunt->_modesPanel = m->_modesPanel;
  stunt->_spikesStunt = m->_spikesStunt;
  stunt->_busesStunt = m->_busesStunt;
  stunt->_stuntModeObjectsToEnable = {m->_stuntModeObjects.front(), drivingCamera, driveCanvas};
  stunt->_stuntModeObjectsToDisable = {driver, driverCamera, footCanvas, m->miniMapOnDriving, &m->gpsHandler->gameObject()};
  stunt->_playerCars = StuntCars(scene.CreateObject("StuntCars"), course + glm::vec3(95.f, 0.6f, -8.f));
  stunt->drivingCamera = drivingView;
  stunt->_stuntPosition = m->_startPosition;
  DealershipPanels::BindModesPanel(*m, &stunt->gameObject(), driver);

  // The computer's skills page.
  auto* skills = scene.CreateObject("SkillsManager")->AddComponent<SkillsManager>();
  if (m->_skillPage) DealerPages::SkillsPage(m->_skillPage.get(), *skills);

  // The food stand by the dealership.
  float foodYaw = 0.f;
  const glm::vec3 food = AnchorAt(town, "FoodStand", &foodYaw);
  FoodStand(scene.CreateObject("FoodStandArea"), food, foodYaw, driverCamera);

  // The bed, in front of the player's house (by the food stand if the town has no house).
  float homeYaw = foodYaw;
  const eng::TownLayout::Anchor* house = town.FindAnchor("Home");
  const glm::vec3 bedAt = house ? AnchorAt(town, "Home", &homeYaw) + Ahead(house->yaw, 2.5f) : food + Ahead(foodYaw, 6.f) + glm::vec3(6.f, 0.f, 0.f);
  Bed(scene.CreateObject("Bedroom"), bedAt, homeYaw);

  eng::NavBuildSettings nav;
  nav.cellSize = 0.4f;
  eng::NavMesh::BakeScene(scene, nav);

  // Town life, placed once the walkable surface is gathered (moving cars are
  // no ground for the buyers to walk on): traffic round the ring roads,
  // people on the pavements.
  TownLife::Traffic(scene.CreateObject("Traffic"), town, kTrafficCars);
  TownLife::People(scene.CreateObject("Pedestrians"), town, kPedestrians);
}

}  // namespace game
