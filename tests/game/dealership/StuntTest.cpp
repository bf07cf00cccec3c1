#include <algorithm>
// The challenge after a purchase, the modes-panel stunt, the course's
// triggers and their rewards, parking at the dealership, and the on-foot
// character's bus stop, computer and neighbours button.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/dealership/ChangeCamera.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/Home.h"
#include "game/dealership/Hurdles.h"
#include "game/dealership/MainPlayer.h"
#include "game/dealership/SchoolBus.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StuntModeManager.h"
#include "tests/game/dealership/ControllerTestSupport.h"

namespace {

using dealertest::DealerTest;
using game::GameConstants;
using game::SalePurchaseManager;

class StuntTest : public DealerTest {
 protected:
  // A drivable car tagged "Vehicle", with its engine audible.
  static eng::SceneObject* Car(const std::string& name, glm::vec3 at) {
    eng::SceneObject* car = dealertest::MakeCar(name, at);
    car->SetTag("Vehicle");
    car->AddComponent<eng::BoxCollider>();
    auto* c = car->AddComponent<eng::CarController>();
    c->idleEngineSoundVolume = 0.15f;
    c->maxEngineSoundVolume = 0.7f;
    return car;
  }
  static eng::Collider& ColliderOf(eng::SceneObject* o) { return *o->GetComponent<eng::BoxCollider>(); }
  template <class T>
  static T* Trigger(const std::string& name) {
    return eng::SceneObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(StuntTest, OfferComesTenSecondsAfterThePurchase) {
  SalePurchaseManager& m = Dealer(10000);
  eng::SceneObject* car = Car("Bought", {1.f, 0.f, 1.f});
  m.BuyVehicle(1000, car);
  auto* c = car->GetComponent<eng::CarController>();
  Seconds(9.4f);
  EXPECT_FLOAT_EQ(c->idleEngineSoundVolume, 0.15f);
  Seconds(0.2f);  // 9.6 s: silent, no offer yet
  EXPECT_EQ(c->idleEngineSoundVolume, 0.f);
  EXPECT_EQ(c->maxEngineSoundVolume, 0.f);
  EXPECT_FALSE(Active(m._challengePanel));
  Seconds(0.5f);
  EXPECT_TRUE(Active(m._challengePanel));
  EXPECT_EQ(eng::Time::timeScale, 0.f);
  m.Decline();
  EXPECT_FALSE(Active(m._challengePanel));
  EXPECT_EQ(eng::Time::timeScale, 1.f);
  EXPECT_FLOAT_EQ(c->idleEngineSoundVolume, 0.15f);
  EXPECT_FLOAT_EQ(c->maxEngineSoundVolume, 0.7f);
}

TEST_F(StuntTest, NoOfferForACarAlreadyGoneOrParked) {
  // Sold before the offer came, or parked (test drive over: the player is on
  // foot and the car frozen) before the silence or between it and the offer.
  for (const float parkAt : {-1.f, 5.f, 9.7f}) {
    SCOPED_TRACE(parkAt);
    SalePurchaseManager& m = Dealer(10000);
    eng::SceneObject* car = Car("Bought", {1.f, 0.f, 1.f});
    m.BuyVehicle(1000, car);
    auto* c = car->GetComponent<eng::CarController>();
    if (parkAt < 0.f) {
      Seconds(5.f);
      m.RemoveVehicle();
    } else {
      Seconds(parkAt);
      c->SetEnabled(false);  // what the parking spot does to a car it takes
    }
    Seconds(10.5f - std::max(parkAt, 5.f));
    EXPECT_FALSE(Active(m._challengePanel));
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    if (parkAt >= 0.f) {
      EXPECT_FLOAT_EQ(c->idleEngineSoundVolume, 0.15f);  // never left silent
    }
  }
}

TEST_F(StuntTest, AcceptedChallengeGoesToTheCourseAndRestartBringsItBack) {
  SalePurchaseManager& m = Dealer(10000);
  eng::SceneObject* car = Car("Bought", {1.f, 0.f, 1.f});
  m.BuyVehicle(1000, car);
  Seconds(10.1f);
  m.Accept();
  Frames(1);
  EXPECT_TRUE(m.playingStuntInGame);
  EXPECT_EQ(car->transform().position(), m._startPosition->position());
  EXPECT_TRUE(Active(m._stuntModeObjects[0]));
  EXPECT_FALSE(car->GetComponent<eng::CarController>()->canControl);
  Seconds(1.1f);
  EXPECT_TRUE(car->GetComponent<eng::CarController>()->canControl);
  EXPECT_TRUE(Active(m.drivingControls));
  EXPECT_TRUE(Active(m._busesStunt));  // buses first after a fresh start
  EXPECT_FALSE(Active(m._spikesStunt));
  eng::Ref<SalePurchaseManager> same = &m;
  m.RestartGame();  // ends the challenge in place, no reload
  Seconds(1.1f);
  EXPECT_TRUE(same);
  EXPECT_FALSE(m.playingStuntInGame);
  EXPECT_EQ(car->transform().position(), glm::vec3(1.f, 0.f, 1.f));
  EXPECT_FALSE(Active(m._stuntModeObjects[0]));
  EXPECT_TRUE(Active(m._spikesStunt));
}

TEST_F(StuntTest, ModesPanelStuntsTakeBusesThenSpikesForFree) {
  SalePurchaseManager& m = Dealer(500);
  auto* s = eng::SceneObject::Create("StuntMode")->AddComponent<game::StuntModeManager>();
  s->_busesStunt = m._busesStunt;
  s->_spikesStunt = m._spikesStunt;
  s->_modesPanel = m._modesPanel;
  eng::SceneObject* car = Car("StuntCar", {0.f, 0.f, 0.f});
  car->SetActive(false);
  s->_playerCars = {car};
  s->_stuntPosition = m._startPosition;
  Frames(1);
  s->StartStunt();
  EXPECT_TRUE(game::StuntModeManager::StuntPlaying);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(car->transform().position(), m._startPosition->position());
  EXPECT_TRUE(Active(m._busesStunt));
  EXPECT_FALSE(Active(m._spikesStunt));
  s->StartStunt();
  EXPECT_TRUE(Active(m._spikesStunt));
  EXPECT_EQ(Cash(), 500);
  // A challenge accepted earlier in the visit whose car was parked off the
  // course still has its flag up; the restart of a modes-panel stunt reloads
  // all the same instead of taking that parked car back to the road.
  m.playingStuntInGame = true;
  m.RestartGame();
  EXPECT_TRUE(game::StuntModeManager::RestartStunt);
  EXPECT_TRUE(Active(m.loading));
}

TEST_F(StuntTest, FinishPaysMoreOnceABusWasKnockedOver) {
  Dealer(0);
  eng::SceneObject* car = Car("Runner", {0.f, 0.f, 0.f});
  auto* finish = Trigger<game::CheckForFinalScene>("Finish");
  Frames(1);
  finish->OnTriggerEnter(ColliderOf(car));
  finish->OnTriggerEnter(ColliderOf(car));  // once per visit
  Seconds(7.4f);
  EXPECT_EQ(Cash(), 0);
  Seconds(0.2f);
  EXPECT_EQ(Cash(), 1000 + 100);
  EXPECT_EQ(car->GetComponent<eng::CarController>()->brakeInput, 1.f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.6f);  // the slow motion outlasts the payment
  Seconds(2.f);
  EXPECT_EQ(eng::Time::timeScale, 1.f);

  // A bus breaks once and counts for the rest of the run of the game.
  auto* bus = Trigger<game::SchoolBus>("Bus");
  bus->_destroyedBus = eng::SceneObject::Create("Wreck");
  bus->_destroyedBus->SetActive(false);
  bus->OnTriggerEnter(ColliderOf(car));
  bus->OnTriggerEnter(ColliderOf(car));
  EXPECT_EQ(game::CheckForFinalScene::CollisionCount, 1);
  EXPECT_TRUE(bus->_destroyedBus->activeSelf());
  EXPECT_FALSE(bus->gameObject().activeSelf());

  auto* second = Trigger<game::CheckForFinalScene>("Finish2");
  Frames(1);
  second->OnTriggerEnter(ColliderOf(car));
  Seconds(12.9f);
  EXPECT_EQ(Cash(), 1100);
  Seconds(0.2f);
  EXPECT_EQ(Cash(), 1100 + 2000 + 100);
}

TEST_F(StuntTest, ObstacleBlocksTheTargetAndTargetBlocksTheCameraReward) {
  Dealer(0);
  eng::SceneObject* car = Car("Runner", {0.f, 0.f, 0.f});
  auto* target = Trigger<game::SpriteDetector>("Target");
  auto* hurdle = Trigger<game::Hurdles>("Hurdle");
  auto* camera = Trigger<game::ChangeCamera>("SlowCam");
  Frames(1);
  eng::Collision hit;
  hit.collider = &ColliderOf(car);
  hit.rigidbody = car->GetComponent<eng::Rigidbody>();
  hurdle->OnCollisionEnter(hit);
  Seconds(1.f);
  target->OnTriggerEnter(ColliderOf(car));  // within the obstacle's 2 seconds: ignored
  EXPECT_FALSE(game::SpriteDetector::SpriteDetect);
  Seconds(1.1f);
  EXPECT_EQ(Cash(), 1000 + 100);
  EXPECT_FALSE(game::SpriteDetector::HurdleDetect);
  Seconds(3.f);
  EXPECT_EQ(Cash(), 1100);

  target->OnTriggerEnter(ColliderOf(car));
  camera->OnTriggerEnter(ColliderOf(car));
  Seconds(2.1f);
  EXPECT_EQ(Cash(), 1100 + 2000 + 100);
  Seconds(12.f / 0.6f);  // well past the camera's 2 + 5 + 5 game seconds
  EXPECT_EQ(Cash(), 3200);  // the target was reached this visit: the camera pays nothing
  EXPECT_EQ(eng::Time::timeScale, 1.f);
}

// An obstacle ends the run it stops: the slow-motion gate crossed before it
// pays nothing more when its own twelve seconds are up.
TEST_F(StuntTest, ObstacleEndsTheRunSoTheCameraGatePaysNothingAfter) {
  Dealer(0);
  eng::SceneObject* car = Car("Runner", {0.f, 0.f, 0.f});
  auto* camera = Trigger<game::ChangeCamera>("SlowCam");
  auto* hurdle = Trigger<game::Hurdles>("Bus");
  Frames(1);
  camera->OnTriggerEnter(ColliderOf(car));
  Seconds(3.f);
  eng::Collision hit;
  hit.collider = &ColliderOf(car);
  hit.rigidbody = car->GetComponent<eng::Rigidbody>();
  hurdle->OnCollisionEnter(hit);
  Seconds(2.1f);
  EXPECT_EQ(Cash(), 1000 + 100);
  Seconds(20.f);  // past the gate's 2 + 5 + 5 game seconds
  EXPECT_EQ(Cash(), 1100);
  // A new visit (the target's start) clears it.
  Trigger<game::SpriteDetector>("Target");
  Frames(2);
  EXPECT_FALSE(game::SpriteDetector::HurdleHit);
}

// A course outside the dealership (a race, a ride): its triggers report to
// the host of their own scene, or to the one the builder names.
class CourseHost : public game::StuntCourseHost {
 public:
  std::vector<int> rewards;
  void ShowRideComplete(int levelReward) override { rewards.push_back(levelReward); }
};

TEST_F(StuntTest, TriggersReportToTheirSceneHostWithoutTheDealership) {
  eng::SceneManager::LoadScene(dealertest::kOtherScene);
  Frames(2);
  auto* host = eng::SceneObject::Create("RaceManager")->AddComponent<CourseHost>();
  auto* named = eng::SceneObject::Create("OtherHost")->AddComponent<CourseHost>();
  eng::SceneObject* car = Car("Runner", {0.f, 0.f, 0.f});
  auto* target = Trigger<game::SpriteDetector>("Target");
  auto* hurdle = Trigger<game::Hurdles>("Hurdle");
  auto* finish = Trigger<game::CheckForFinalScene>("Finish");
  hurdle->host = named;
  Frames(1);
  target->OnTriggerEnter(ColliderOf(car));
  Seconds(2.1f);
  eng::Collision hit;
  hit.collider = &ColliderOf(car);
  hit.rigidbody = car->GetComponent<eng::Rigidbody>();
  hurdle->OnCollisionEnter(hit);
  finish->OnTriggerEnter(ColliderOf(car));
  Seconds(7.6f);
  EXPECT_EQ(host->rewards, (std::vector<int>{2000, 1000}));
  EXPECT_EQ(named->rewards, (std::vector<int>{1000}));
  EXPECT_FALSE(SalePurchaseManager::Instance);
}

TEST_F(StuntTest, CameraTriggerPaysAfterTwelveGameSeconds) {
  SalePurchaseManager& m = Dealer(0);
  eng::SceneObject* car = Car("Runner", {0.f, 0.f, 0.f});
  auto* camera = Trigger<game::ChangeCamera>("SlowCam");
  Frames(1);
  camera->OnTriggerEnter(ColliderOf(car));
  EXPECT_FALSE(Active(m.drivingControls));
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.6f);
  Seconds(8.4f);  // 5 game seconds at 0.6
  EXPECT_EQ(eng::Time::timeScale, 1.f);
  EXPECT_EQ(Cash(), 0);
  Seconds(5.1f);
  EXPECT_EQ(Cash(), 2000 + 100);
}

TEST_F(StuntTest, ParkingFreezesTheCarAndPutsThePlayerOnFoot) {
  SalePurchaseManager& m = Dealer(10000);
  eng::SceneObject* car = Car("Bought", {3.f, 0.f, 3.f});
  eng::SceneObject::Create("All Audio Sources", car);
  m.BuyVehicle(1000, car);
  m.driver->SetActive(false);
  m.drivingCamera->SetActive(true);
  m.drivingControls->SetActive(true);
  m._footPathBoxCollider = eng::SceneObject::Create("FootBox")->AddComponent<eng::BoxCollider>();
  auto* home = m._homePosition->gameObject().AddComponent<game::Home>();
  home->_driverHomePosition = &eng::SceneObject::Create("DriverHome")->transform();
  home->_driverHomePosition->SetPosition({7.f, 0.f, 2.f});
  home->_homePCPosition = &eng::SceneObject::Create("PcSpot")->transform();
  home->_homePCPosition->gameObject().SetActive(false);
  Frames(1);
  home->OnTriggerEnter(ColliderOf(car));
  auto* c = car->GetComponent<eng::CarController>();
  EXPECT_FALSE(c->engineRunning);
  EXPECT_FALSE(c->canControl);
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(car->GetComponent<eng::Rigidbody>()->constraints, eng::RigidbodyConstraints::FreezeAll);
  EXPECT_FLOAT_EQ(car->GetComponent<eng::Rigidbody>()->drag, 20.f);
  EXPECT_FALSE(car->transform().Find("All Audio Sources")->gameObject().activeSelf());
  EXPECT_TRUE(m.driver->activeSelf());
  EXPECT_EQ(m.driver->transform().position(), glm::vec3(7.f, 0.f, 2.f));
  EXPECT_TRUE(Active(m.driverCanvasControls));
  EXPECT_FALSE(Active(m.drivingCamera));
  EXPECT_FALSE(Active(m.drivingControls));
  EXPECT_EQ(m.gpsHandler->Target.get(), home->_homePCPosition.get());
  EXPECT_TRUE(home->_homePCPosition->gameObject().activeSelf());
  EXPECT_FALSE(m._homePosition->gameObject().activeSelf());
  EXPECT_TRUE(m._footPathBoxCollider->enabled());
}

TEST_F(StuntTest, CharacterAtTheBusStopComputerAndNeighbours) {
  SalePurchaseManager& m = Dealer(100);
  auto* player = m.driver->AddComponent<game::MainPlayer>();
  Frames(1);
  ASSERT_TRUE(game::MainPlayer::Instance);
  eng::SceneObject* stop = eng::SceneObject::Create("StopVolume");
  stop->SetTag("BusStop");
  auto* stopVolume = stop->AddComponent<eng::BoxCollider>();
  player->OnTriggerEnter(*stopVolume);
  EXPECT_FALSE(stop->activeSelf());
  EXPECT_TRUE(Active(m._modesPanel));

  eng::SceneObject* pc = eng::SceneObject::Create("PcVolume");
  pc->SetTag("PC");
  player->OnTriggerEnter(*pc->AddComponent<eng::BoxCollider>());
  EXPECT_TRUE(Active(m._mainPage));

  m.driverCanvasControls->SetActive(true);
  player->PositionToNeighbours();
  EXPECT_EQ(m.driver->transform().position(), m._busStopAfter[0]->position());
  EXPECT_EQ(Cash(), 90);
  EXPECT_FALSE(Active(m.driverCanvasControls));
  EXPECT_FALSE(m.gpsHandler->gameObject().activeSelf());
  EXPECT_FALSE(Active(m._modesPanel));
  Seconds(2.1f);
  EXPECT_TRUE(Active(m.driverCanvasControls));
  EXPECT_FALSE(m.gpsHandler->gameObject().activeSelf());  // the route line stays hidden

  Store().SetInt(game::PlayerPrefsHandler::money, 9);
  const glm::vec3 here = m.driver->transform().position();
  player->PositionToNeighbours();
  EXPECT_EQ(m.driver->transform().position(), here);
  EXPECT_EQ(Cash(), 9);
  EXPECT_TRUE(Active(m._rewrdPanelDriver));
}

}  // namespace
