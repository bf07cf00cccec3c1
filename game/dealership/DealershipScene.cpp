#include "game/dealership/DealershipScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/DealerGuide.h"
#include "game/dealership/DealerPages.h"
#include "game/dealership/DealershipBuilders.h"
#include "game/dealership/DealershipPanels.h"
#include "game/dealership/DealershipPlan.h"
#include "game/dealership/Home.h"
#include "game/dealership/MainPlayer.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/SkillsManager.h"
#include "game/dealership/StopBuyer.h"
#include "game/world/DrivingRig.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/MinimapView.h"
#include "game/world/ModeServices.h"
#include "game/world/OnFootRig.h"
#include "game/world/ScenePlaces.h"
#include "game/world/TownLife.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/LotProps.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using eng::SceneObject;
using Places = ScenePlaces;
using Site = DealershipBuilders::Site;

// The dealership's plot: the builder places the forecourt's pieces in its
// frame (x right, -Z towards the street; the showroom's glass front at z 2).
TownLayout::Lot DealerLot(const TownLayout& town, glm::vec3 door, float yaw) {
  for (const TownLayout::Lot& lot : town.lots)
    if (lot.use == TownLayout::LotUse::Dealership) return lot;
  TownLayout::Lot lot;  // every town has one; a plot round the door otherwise
  lot.use = TownLayout::LotUse::Dealership;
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
constexpr float kFootPathTop = RoadKit::kPavementTop;
constexpr float kSpotRing = 0.8f;  // m, the glowing ring's radius on a walk-in spot (within its volume)
constexpr glm::vec3 kFootPathCentre{-6.f, 0.f, 1.f};
constexpr glm::vec3 kFootPathSize{21.f, kFootPathTop, 2.f};
constexpr float kFootPathDrop = 0.45f;  // how far the dropped edge reaches into the bays

eng::MeshData FootPathShape() {
  using S = KitShapes;
  const float x = kFootPathSize.x * 0.5f, z = kFootPathSize.z * 0.5f, h = kFootPathTop, toe = z + kFootPathDrop;
  eng::MeshData m;
  for (float sx : {-1.f, 1.f})
    S::Quad(m, {sx * x, 0.f, -toe}, {sx * x, h, -z}, {sx * x, h, z}, {sx * x, 0.f, z}, {sx, 0.f, 0.f});
  S::Quad(m, {-x, 0.f, -toe}, {x, 0.f, -toe}, {x, h, -z}, {-x, h, -z}, {0.f, kFootPathDrop, -h});  // the dropped edge
  S::Quad(m, {-x, h, -z}, {x, h, -z}, {x, h, z}, {-x, h, z}, {0.f, 1.f, 0.f});
  S::Quad(m, {-x, 0.f, z}, {x, 0.f, z}, {x, h, z}, {-x, h, z}, {0.f, 0.f, 1.f});
  return m;
}

void FootPath(SalePurchaseManager& m, SceneObject* parent, const TownLayout::Lot& lot) {
  const auto mesh = KitMeshes::Get("Dealership/FootPath", FootPathShape);
  SceneObject* path = KitMeshes::Part(parent, "FootPath", mesh, KitPalette::kPavement,
                                           TownLayout::LotPoint(lot, kFootPathCentre), lot.yaw, true, false);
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

// The computer (reached from a spot on the footpath by the glass front,
// beside the door: the showroom is solid to the character), the parking spot
// a bought car is driven into and the bays the cars in hand stand in.
SceneObject* ComputerAndParking(SalePurchaseManager& m, SceneObject* places, const Site& site) {
  SceneObject* pc = Places::Marker(places, "PC", TownLayout::LotPoint(site.lot, {0.f, 0.f, 0.9f}), site.yaw);
  pc->SetTag(MainPlayer::kComputerTag);
  Places::TriggerBox(pc, {2.4f, 2.f, 1.6f});
  // A glowing ring on the footpath over the spot, inside the volume from every side.
  PropKit::GoalRing(pc, {0.f, kFootPathTop + 0.03f, 0.f}, KitPalette::kGoalRing, kSpotRing);

  float parkYaw = 0.f;
  const glm::vec3 park = Places::AnchorAt(site.town, "ParkingSpot0", &parkYaw);
  SceneObject* home = Places::Marker(places, "Home", park, parkYaw);
  Places::TriggerBox(home, {3.5f, 2.5f, 5.5f});
  // The bay painted on the lot, shown with the spot while a bought car is on its way.
  LotProps::BayFrame(home, {0.f, 0.03f, 0.f}, 0.f, {3.2f, 5.2f}, KitPalette::kGoalRing);
  auto* homeSpot = home->AddComponent<Home>();
  // The character gets out on the footpath behind the bay, on top of it.
  const glm::vec3 out = park + Places::Ahead(parkYaw, 4.f) + glm::vec3(0.f, kFootPathTop, 0.f);
  homeSpot->_driverHomePosition = &Places::Marker(places, "DriverHomePosition", out, parkYaw)->transform();
  homeSpot->_homePCPosition = &pc->transform();
  home->SetActive(false);  // shown when a bought car is on its way
  for (int bay = 1; bay < BuildingKit::kDealershipBayCount; ++bay) {
    float bayYaw = 0.f;
    const glm::vec3 at = Places::AnchorAt(site.town, "ParkingSpot" + std::to_string(bay), &bayYaw);
    m._parkingBays.emplace_back(&Places::Marker(places, "Bay" + std::to_string(bay), at, bayYaw)->transform());
  }
  m._homePosition = &home->transform();
  return pc;
}

// Where the called buyer stops and is talked to, before the door.
SceneObject* BuyerSpot(SalePurchaseManager& m, SceneObject* places, glm::vec3 door, float yaw) {
  SceneObject* spot = Places::Marker(places, "BuyerPosition", door + Places::Ahead(yaw, 3.f), yaw + 180.f);
  Places::TriggerBox(spot, {5.f, 2.f, 5.f});  // where the character talks to the buyer standing there
  // Buyers stop in a tighter volume, so they stand near the spot from whichever side they come.
  SceneObject* stop = Places::Marker(spot, "BuyerStop", spot->transform().position(), yaw + 180.f);
  Places::TriggerBox(stop, {2.4f, 2.f, 2.4f});
  stop->AddComponent<StopBuyer>();
  m._buyerPosition = &spot->transform();
  return spot;
}

// The bus stop and the neighbour places its ride takes the player to, in turn.
void BusStop(SalePurchaseManager& m, SceneObject* places, const Site& site) {
  SceneObject* stop = Places::Marker(places, "BusStop", Places::AnchorAt(site.town, "BusStop"));
  stop->SetTag(MainPlayer::kBusStopTag);
  Places::TriggerBox(stop, {3.f, 2.f, 2.f});
  PropKit::GoalRing(stop, {0.f, 0.03f, 0.f}, KitPalette::kGoalRing, kSpotRing);
  m._busStop = &stop->transform();
  int neighbour = 0;
  for (const std::string& anchor : site.plan.neighbours) {
    float yaw = 0.f;
    const glm::vec3 at = Places::AnchorAt(site.town, anchor, &yaw);
    m._busStopAfter.emplace_back(
        &Places::Marker(places, "Neighbour" + std::to_string(neighbour++), at + Places::Ahead(yaw, 3.f), yaw)->transform());
  }
}

// Cash rides on an overlay in a pill of its own, left of the corner buttons
// (the camera button when driving), so it shows and hides with it.
void CashPill(SceneObject* overlay, const std::string& name, eng::Text* label) {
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
}

// The on-foot character with its follow camera, the driving camera, the
// minimap and route line, and both overlays under their own canvases below
// the controller's screens. Returns the driving camera's view.
eng::DrivingCamera* Rigs(eng::Scene& scene, SalePurchaseManager& m, const TownLayout& town, glm::vec3 start,
                         float startYaw) {
  OnFootRig::Options foot;
  // In the gap of the dealership's front hedge, facing the forecourt: the
  // first W walks straight up to the showroom.
  foot.position = start + Places::Ahead(startYaw - 90.f, 10.f);
  foot.yaw = startYaw + 180.f;
  OnFootRig::Rig onFoot = OnFootRig::Build(scene, foot);
  onFoot.character->AddComponent<MainPlayer>();
  m.driver = onFoot.character;
  m.driverCamera = onFoot.camera;
  DrivingRig::Rig driving = DrivingRig::Build(scene);
  DrivingRig::KeepInTown(driving, town);
  m.drivingCamera = driving.camera;

  auto mapTexture = std::make_shared<eng::RenderTexture>(320, 320);
  MapLookAtCamera* map = WorldPieces::MapCamera(scene.CreateObject("Cameras"), "MapCamera", mapTexture);
  m.mapLookAtCamera = &map->gameObject();
  m.gpsHandler = WorldPieces::RouteLine(scene.CreateObject("Route"), "GPS");

  OnFootRig::Overlay(onFoot, foot);
  m.driverCanvasControls = onFoot.overlay;
  m.miniMap = onFoot.minimapFrame;
  DrivingRig::Overlay(driving);
  m.drivingControls = driving.overlay;
  m.miniMapOnDriving = driving.minimapFrame;
  CashPill(onFoot.overlay, "CashPill", m._currency.get());
  CashPill(driving.overlay, "CashPillDriving", m._currencyOnDriving.get());
  DealerGuide::Build(scene, onFoot.overlay, driving.overlay);

  auto* minimaps = scene.CreateObject("Minimaps")->AddComponent<MinimapView>();
  minimaps->minimaps = {onFoot.minimap, driving.minimap};
  minimaps->mapTexture = mapTexture;
  return driving.view;
}

}  // namespace

void DealershipScene::Build(eng::Scene& scene) {
  const DealershipPlan& plan = DealershipPlan::Get();
  TownLayout::Settings settings;
  settings.blocksX = 3;
  settings.blocksZ = 2;
  settings.sellerSpots = plan.sellers;
  const TownLayout town = TownLayout::Generate(static_cast<std::uint32_t>(plan.townSeed), settings);

  // Sky, sun and the town.
  KitSky::Daylight(scene.CreateObject("Sky"));
  SceneObject* world = scene.CreateObject("World");
  TownBuilder::Build(town, world);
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
  const glm::vec3 door = Places::AnchorAt(town, "Dealership", &dealerYaw);
  const Site site{town, plan, DealerLot(town, door, dealerYaw), dealerYaw};
  SceneObject* places = scene.CreateObject("Places");
  FootPath(*m, places, site.lot);
  ComputerAndParking(*m, places, site);
  SceneObject* buyerSpot = BuyerSpot(*m, places, door, dealerYaw);
  BusStop(*m, places, site);

  float startYaw = 0.f;
  const glm::vec3 start = Places::AnchorAt(town, "PlayerStart", &startYaw);
  eng::DrivingCamera* drivingView = Rigs(scene, *m, town, start, startYaw);

  DealershipBuilders::Sellers(scene, site, *m, canvas);
  DealershipBuilders::Buyers(scene, site, *m, canvas, buyerSpot);
  DealershipBuilders::Stunts(scene, site, *m, drivingView);

  // The computer's skills page.
  auto* skills = scene.CreateObject("SkillsManager")->AddComponent<SkillsManager>();
  if (m->_skillPage) DealerPages::SkillsPage(m->_skillPage.get(), *skills);

  DealershipBuilders::FoodAndBed(scene, site, m->driverCamera.get());

  eng::NavBuildSettings nav;
  nav.cellSize = 0.4f;
  eng::NavMesh::BakeScene(scene, nav);

  // Town life, placed once the walkable surface is gathered (moving cars are
  // no ground for the buyers to walk on): traffic round the ring roads,
  // people on the pavements.
  TownLife::Traffic(scene.CreateObject("Traffic"), town, plan.trafficCars);
  TownLife::People(scene.CreateObject("Pedestrians"), town, plan.pedestrians);
}

}  // namespace game
