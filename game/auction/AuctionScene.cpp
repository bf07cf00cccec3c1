/*
 * Assembles the auction scene and wires its objects into AuctionManager. Build creates the
 * controller first, since the helpers fill its fields, then settles the line of cars, from whose
 * length the hall, bays, stage spots and camera moves are worked out. People, cars and cameras
 * follow, then the two cut scenes, which call the controller by name when they end. The interface
 * comes last because it reads the cars, bidders and cut scenes already made.
 */
#include "game/auction/AuctionScene.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/BoundCall.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/auction/AuctionClips.h"
#include "game/auction/AuctionCrowd.h"
#include "game/auction/AuctionData.h"
#include "game/auction/AuctionHall.h"
#include "game/auction/AuctionManager.h"
#include "game/auction/AuctionPanels.h"
#include "game/auction/AuctionStock.h"
#include "game/auction/Bidder.h"
#include "game/auction/Cars.h"
#include "game/core/SceneNames.h"
#include "game/world/ModeServices.h"
#include "game/world/SceneCameras.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"

namespace game {
namespace {

using eng::SceneObject;
using Hall = AuctionData::Hall;

// Warm light from the ceiling towards the stage, no outdoor haze.
void HallLight(eng::Scene& scene) {
  eng::RenderSettings::ambientLight = {0.62f, 0.58f, 0.54f};
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = {0.20f, 0.16f, 0.14f};
  eng::RenderSettings::fogStartDistance = 80.f;
  eng::RenderSettings::fogEndDistance = 300.f;
  SceneObject* lamp = scene.CreateObject("HallLight");
  // quatLookAt needs a unit direction, hence the normalize, and an up vector that is not parallel
  // to it; a lamp turned to point straight down would need a different up.
  lamp->transform().SetRotation(
      glm::quatLookAt(glm::normalize(glm::vec3(0.3f, -0.85f, -0.45f)), glm::vec3(0.f, 1.f, 0.f)));
  auto* light = lamp->AddComponent<eng::Light>();
  light->color = {1.f, 0.92f, 0.8f};
  light->intensity = 0.75f;
  light->shadowDistance = 45.f;
}

// The people: the manager, the bidders in their seats, the crowd round them.
void People(AuctionManager& m, SceneObject* parent, const AuctionData& data) {
  const Hall& h = data.hall;
  m.managerAnim = AuctionCrowd::Manager(parent, h)->GetComponent<eng::Animator>();
  // Row and seat of each named bidder, handed to the crowd builder so that it knows which places
  // are occupied.
  std::vector<glm::ivec2> taken;
  // Each bidder gets the next number, 40, 41, 42 and so on, so no two of them share a look value.
  std::uint32_t look = 40;
  for (const AuctionData::BidderEntry& e : data.bidders) {
    m.bidders.push_back(AuctionCrowd::SeatBidder(parent, h, e, look++));
    taken.emplace_back(e.row, e.seat);
  }
  // Despite the field's name, these are the animators of the surrounding crowd; the named bidders
  // are kept in m.bidders.
  for (eng::Animator* a : AuctionCrowd::Crowd(parent, h, taken, h.crowdSeed)) m.biddersAnim.push_back(a);
}

// The cars behind the shutters, each with its sale record, its roll onto
// the stage (enabled on the reveal) and its engine; confetti over each spot.
void CarsOnSale(AuctionManager& m, SceneObject* parent, const Hall& h, const std::vector<AuctionData::CarEntry>& line,
                const AuctionHall::Built& hall) {
  const int count = static_cast<int>(line.size());
  // The manager's cars, shutterDoors and confetti grow together, so one index means the same car
  // in all three. Leaving out an entry in one of them would shift the rest.
  for (int i = 0; i < count; ++i) {
    const AuctionData::CarEntry& e = line[static_cast<std::size_t>(i)];
    // The remainder keeps the index inside the palette whatever the data holds: with 8 paints,
    // number 10 picks entry 2.
    const glm::vec4 paint = KitPalette::kPaints[static_cast<std::size_t>(e.paint) % KitPalette::kPaints.size()];
    // The object takes the entry's name, which AuctionStock::Line keeps unique within the line.
    SceneObject* car = CarModel::Build(parent, e.style, paint, AuctionHall::Bay(h, i, count), 180.f, e.object);
    auto* sale = car->AddComponent<Cars>();
    sale->PurchasingPrice = e.purchasingPrice;
    sale->Price = e.price;
    sale->playersOwn = e.playersOwn;
    auto* roll = car->AddComponent<eng::Animator>();
    roll->AddState("Reveal", AuctionClips::CarReveal(h, i, count));
    roll->SetEnabled(false);
    auto* engine = car->AddComponent<eng::AudioSource>();
    engine->playOnAwake = false;
    engine->clip = eng::AudioSystem::Clip("EngineLoop");
    engine->volume = 0.5f;
    m.cars.push_back(car);
    m.shutterDoors.push_back(hall.shutters[static_cast<std::size_t>(i)]);

    SceneObject* burst = parent->scene()->CreateObject("Confetti" + std::to_string(i + 1), parent);
    burst->transform().SetPosition(AuctionHall::OnStage(h, i, count) + glm::vec3(0.f, 4.f, 0.f));
    auto* confetti = burst->AddComponent<eng::ParticleSystem>();
    confetti->burstCount = 140;
    confetti->lifetime = 2.6f;
    confetti->speed = 5.f;
    confetti->spread = 1.f;
    confetti->gravity = 3.5f;
    confetti->size = 0.12f;
    confetti->playOnEnable = true;
    // With playOnEnable set, activating the object is what fires the burst, so it has to wait
    // inactive.
    burst->SetActive(false);
    m.confetti.push_back(burst);
  }
}

// The hall camera over the crowd, the manager's close-up, and the shutter
// camera with its moves onto cars 1 to 4.
void Cameras(AuctionManager& m, SceneObject* parent, const Hall& h, int count) {
  const glm::vec3 lectern = AuctionHall::Lectern(h) + glm::vec3(0.f, 1.55f, 0.f);
  // From the stage's corner over the seats, so a raised paddle reads.
  const glm::vec3 middle = (AuctionHall::Seat(h, 0, 0) + AuctionHall::Seat(h, h.rows - 1, h.seatsPerRow - 1)) * 0.5f;
  // `middle` averages two opposite corner seats, so the view follows the seating when the rows or
  // seats change. Corners at x = -6 and x = 6 give 0, and the camera then stands at x = 6.5.
  SceneObject* hall = SceneCameras::CloseUp(parent, "AuctionCamera", {middle.x + 6.5f, 3.6f, AuctionHall::StageFront(h) - 0.8f},
                                            middle + glm::vec3(-1.3f, 0.4f, -0.8f));
  SceneObject* manager = SceneCameras::CloseUp(parent, "ManagerCamera", lectern + glm::vec3(2.2f, 0.2f, 3.f), lectern);
  SceneObject* cars = SceneCameras::CloseUp(parent, "CarsCamera", {0.f, 4.f, 0.f}, {0.f, 1.f, h.shutterZ});
  // The three share one tag, so the tag cannot tell them apart; the manager's separate fields do.
  for (SceneObject* cam : {hall, manager, cars}) cam->SetTag("MainCamera");
  hall->GetComponent<eng::Camera>()->fieldOfView = 58.f;
  auto* moves = cars->AddComponent<eng::Animator>();
  moves->AddState("Idle");
  // State names count from one, so index 0 becomes "Car1". A line of three cars gets three moves,
  // and a car past kCameraMoves gets none.
  for (int i = 0; i < AuctionManager::kCameraMoves && i < count; ++i)
    moves->AddState("Car" + std::to_string(i + 1), AuctionClips::CarMove(h, i, count));
  m.AuctionCamera = hall;
  m.ManagerCamera = manager;
  m.CarsCamera = cars;
  m.CarCamAnim = moves;
}

// A cut scene: its own camera "Cam" flown by `clip`, ending on the controller's `onEnd`.
eng::CutScene* CutSceneOf(SceneObject* parent, const std::string& name, AuctionClips::Clip clip, SceneObject* controller,
                          const std::string& onEnd, bool playing) {
  SceneObject* o = parent->scene()->CreateObject(name, parent);
  // As a child of the cut scene's object, the camera is switched on and off together with it.
  SceneObject* cam = parent->scene()->CreateObject("Cam", o);
  SceneCameras::View(cam)->fieldOfView = 55.f;
  auto* cut = o->AddComponent<eng::CutScene>();
  cut->clip = std::move(clip);
  cut->onEnd = eng::BoundCall::Make(controller, "AuctionManager", onEnd);
  // The activity comes last, when clip and end call are in place. The closing scene is built
  // inactive and waits for its object to be activated.
  o->SetActive(playing);
  return cut;
}

}  // namespace

void AuctionScene::Build(eng::Scene& scene) {
  const AuctionData& data = AuctionData::Default();
  ModeServices::Build(scene, {"Music2"});
  HallLight(scene);

  SceneObject* controllerObject = scene.CreateObject("AuctionManager");
  AuctionManager& m = *controllerObject->AddComponent<AuctionManager>();

  // The player's own cars in hand first, then the house's, one per shutter.
  const std::vector<AuctionData::CarEntry> line = AuctionStock::Line(data.cars, AuctionStock::Bringable(), data.cars.size());
  // Taken from the finished line, not from data.cars, because repeated names are dropped and can
  // leave it shorter. Hall, cars and cameras must share this count, since positions are computed
  // from index and count together.
  const int count = static_cast<int>(line.size());
  SceneObject* house = scene.CreateObject("AuctionHouse");
  const AuctionHall::Built hall = AuctionHall::Build(house, data.hall, count);
  People(m, scene.CreateObject("People"), data);
  CarsOnSale(m, scene.CreateObject("Cars"), data.hall, line, hall);
  Cameras(m, scene.CreateObject("Cameras"), data.hall, count);

  SceneObject* cuts = scene.CreateObject("CutScenes");
  // Plays from the start of the scene and hands over to GetFirstBid at its end; the closing scene
  // below ends in ShowAuctionCompletePanel.
  eng::CutScene* opening = CutSceneOf(cuts, "AuctionStartCutScene", AuctionClips::Opening(data.hall, controllerObject),
                                      controllerObject, "GetFirstBid", true);
  eng::CutScene* closing = CutSceneOf(cuts, "AuctionEndCutScene", AuctionClips::Closing(data.hall, controllerObject),
                                      controllerObject, "ShowAuctionCompletePanel", false);
  m.AuctionStartCutScene = &opening->gameObject();
  m.AuctionEndCutScene = &closing->gameObject();

  std::vector<Bidder*> bidders;
  // The panels take plain pointers, so the manager's references are unwrapped in the same order.
  for (auto& b : m.bidders) bidders.push_back(b.get());
  // The order of the cut scenes numbers the skip buttons: Skip0 for the opening, Skip1 for the
  // closing.
  AuctionPanels::Build(m, bidders, {opening, closing});
}

}  // namespace game
