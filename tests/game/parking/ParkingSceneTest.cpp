// The built parking lot played through its flows: parking pays once, the
// double reward once and only from its advert, the loading advert skipped
// after a double, the swap never hands over the garage's vehicle, a hard hit
// or leaving the yard fails, and pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/TestAdProvider.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SceneNames.h"
#include "game/modes/SpeedHandler.h"
#include "game/parking/ParkingManager.h"

namespace {

using game::ParkingManager;
constexpr float kFrame = 1.f / 60.f;

class ParkingSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
  }
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
    game::GameConstants::ResetForTests();
    game::GameConstants::SelectedMode = game::SceneNames::kParking;
    game::AdsManager::ClearRequests();
    game::AnalyticsManager::ResetForTests();
    game::TestAdProvider::ResetForTests();
    eng::Application::isHeadless = true;
    eng::AudioEngineSystem::Instance().Install();
    ui.SetScreenSize({1920, 1080});
    for (eng::EngineSystem* s : Systems()) eng::Engine::AddSystem(s);
  }
  // A paused or failed run leaves the clock stopped, and timeScale is static, so it goes back to 1
  // here. The systems come off first because `ui` dies with the fixture and the engine was given
  // its address.
  void TearDown() override {
    for (eng::EngineSystem* s : Systems()) eng::Engine::RemoveSystem(s);
    eng::Time::timeScale = 1.f;
    eng::Engine::Reset();
  }
  std::vector<eng::EngineSystem*> Systems() {
    return {&eng::AudioEngineSystem::Instance(), &eng::PhysicsSystem::Instance(), &eng::AnimationSystem::Instance(),
            &ui};
  }

  // The step is fixed at 1/60 s whatever timeScale says, so loops built on this end even while the
  // game is paused.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  // Rounds to the nearest frame: 4 s gives 240. A bare cast could drop one when the float quotient
  // lands just below the whole number.
  static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }

  // The lot loaded with `cash` and this seed; its controller.
  ParkingManager& Start(int cash, unsigned seed = 1) {
    // Cash and seed go in before the load, so the layout is drawn from this seed. A second call in
    // one test replaces the scene, and references into the earlier one must not be used
    // afterwards.
    Store().SetInt(game::PlayerPrefsHandler::money, cash);
    eng::Random::InitState(seed);
    eng::SceneManager::LoadScene(game::SceneNames::kParking);
    Frames(3);
    EXPECT_TRUE(ParkingManager::Instance);
    return *ParkingManager::Instance;
  }
  // Runs frames until `done` or `seconds` of clock pass; false on timeout.
  static bool Until(const std::function<bool()>& done, float seconds) {
    // The condition is tried before each frame and once more after the last, so one that already
    // holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Sets the car down deep in the spot and waits for the complete panel.
  static void ParkAndComplete(ParkingManager& m) {
    // The car is placed, not driven, so there is no drive on which a hit could fail the run. An
    // ASSERT that fails in here leaves only this helper; the calling test carries on with its next
    // line.
    eng::Transform& car = m.vehicle()->transform();
    eng::Transform* finish = m.FinalParkingObject->Find("FinishPoint");
    ASSERT_TRUE(finish);
    car.SetPosition(finish->position());
    ASSERT_TRUE(Until([&] { return m.parked(); }, 1.f));
    ASSERT_TRUE(Until([&] { return m.LevelCompletePanel->activeInHierarchy(); }, 4.f));
  }
  bool Tap(eng::Button* b) {
    ui.PrepareFrame();
    const eng::ClickResult r = ui.TryClick(*b);
    Frames(1);
    return static_cast<bool>(r);
  }
  static int Requests(game::AdKind kind, const std::string& placement) {
    int n = 0;
    for (const game::AdRequest& r : game::AdsManager::Requests()) n += r.kind == kind && r.placement == placement;
    return n;
  }
  static int Money() { return Store().GetInt(game::PlayerPrefsHandler::money, 0); }

  eng::UiSystem ui;
};

TEST_F(ParkingSceneTest, OneSeedGivesOneLayout) {
  // The string holds each point's obstacle, or a dash, then x and z of the spot and the car. Only
  // it outlives the call, as the next one reloads the scene.
  auto layout = [this](unsigned seed) {
    ParkingManager& m = Start(1000, seed);
    std::string seen;
    for (auto& point : m.LevelObstaclesPoints)
      seen += point->childCount() ? point->GetChild(0)->gameObject().name() + " " : "- ";
    const glm::vec3 spot = m.FinalParkingObject->position(), car = m.vehicle()->transform().position();
    return seen + std::to_string(spot.x) + "," + std::to_string(spot.z) + " " + std::to_string(car.x) + "," +
           std::to_string(car.z);
  };
  const std::string first = layout(5);
  EXPECT_EQ(layout(5), first);
  bool differs = false;
  // Two seeds may happen to agree, so up to six are tried, 6 to 11, and one difference is enough.
  for (unsigned seed = 6; seed < 12 && !differs; ++seed) differs = layout(seed) != first;
  EXPECT_TRUE(differs);
}

TEST_F(ParkingSceneTest, ParkingPaysOnceAndTheDoubleOnceFromItsAdvert) {
  ParkingManager& m = Start(1000);
  ParkAndComplete(m);
  // 1000 + 250 for the level + 75 bonus.
  EXPECT_EQ(Money(), 1325);
  EXPECT_EQ(Store().GetInt(ParkingManager::kCounterKey, 0), 1);
  EXPECT_EQ(Requests(game::AdKind::Interstitial, "Parking_Complete"), 1);

  // A second contact or a stray completion changes nothing.
  m.BeforeLevelCompleteAction();
  m.LevelComplete();
  Seconds(4.f);
  EXPECT_EQ(Money(), 1325);
  EXPECT_EQ(Store().GetInt(ParkingManager::kCounterKey, 0), 1);
  EXPECT_EQ(m.levelRewardText->text, "250");
  EXPECT_EQ(m.bonusRewardText->text, "75");
  EXPECT_EQ(m.doubleRewardText->text, "500");

  // An advert closed early pays nothing; a granted one 500, once.
  game::TestAdProvider::rewardedEnding = game::TestAdProvider::RewardedEnding::Close;
  // Closing early must leave the button live, or the second tap below would be refused.
  ASSERT_TRUE(Tap(m.doubleRewardBtn.get()));
  Frames(3);
  EXPECT_EQ(Money(), 1325);
  game::TestAdProvider::rewardedEnding = game::TestAdProvider::RewardedEnding::Grant;
  ASSERT_TRUE(Tap(m.doubleRewardBtn.get()));
  Frames(3);
  // 1325 + 500, on top of the 250 already paid.
  EXPECT_EQ(Money(), 1825);
  EXPECT_EQ(m.levelRewardText->text, "500");
  EXPECT_FALSE(m.doubleRewardBtn->interactable);
  // The button is off by now, so both calls go round it: one asks for the advert again while the
  // provider still grants, the other goes straight to the payout.
  m.RewardedAdForDoubleCoins("DoubleRwd");
  m.RewardDoubleOnAd();
  Seconds(1.f);
  EXPECT_EQ(Money(), 1825);
}

TEST_F(ParkingSceneTest, ADoubleGrantedDuringTheCountEndsOnTheDoubledFigure) {
  ParkingManager& m = Start(1000);
  ParkAndComplete(m);
  m.RewardedAdForDoubleCoins("DoubleRwd");  // granted a frame later, before the count starts
  Seconds(4.f);
  // The count must not finish on the 250 it would have shown without the double.
  EXPECT_EQ(m.levelRewardText->text, "500");
  EXPECT_EQ(Money(), 1825);
}

TEST_F(ParkingSceneTest, LoadingAdvertSkippedOnceAfterADouble) {
  ParkingManager& first = Start(1000);
  ParkAndComplete(first);
  first.RewardedAdForDoubleCoins("DoubleRwd");
  Frames(3);
  ASSERT_TRUE(first.rewardShown);
  first.Restart();
  // The old controller's rewardShown was true just above, so requiring false keeps the wait from
  // ending on it before the new scene is up. `first` is not used again after the restart.
  ASSERT_TRUE(Until([] { return ParkingManager::Instance && !ParkingManager::Instance->rewardShown &&
                                ParkingManager::Instance->started(); }, 10.f));
  Frames(3);
  EXPECT_EQ(Requests(game::AdKind::Interstitial, "Parking_Load_Parking"), 0);
  EXPECT_TRUE(game::AnalyticsManager::Reported().size() >= 2);

  // The next load asks again.
  ParkingManager::Instance->Home();
  ASSERT_TRUE(Until([] { return eng::SceneManager::GetActiveScene() && eng::SceneManager::GetActiveScene()->name() == game::SceneNames::kMain; }, 10.f));
  // The placement ends in the scene being loaded, so this counts the trip home alone; the skip was
  // used up by the restart.
  EXPECT_EQ(Requests(game::AdKind::Interstitial, "Parking_Load_Main"), 1);
}

TEST_F(ParkingSceneTest, SwapNeverHandsOverTheGaragesVehicle) {
  game::GameConstants::selectedVehicle = 2;
  ParkingManager& m = Start(1000);
  ASSERT_EQ(m.VehicleIndex, 2);
  // The replacement is drawn at random, so one swap proves little: if 2 could come up one time in
  // four, 25 rounds would all miss it less than once in a thousand.
  for (int i = 0; i < 25; ++i) {
    m.LevelPause();
    m.ReplaceVehicle();
    Frames(2);
    ASSERT_NE(m.VehicleIndex, 2);
    ASSERT_GE(m.VehicleIndex, 0);
    ASSERT_LE(m.VehicleIndex, 3);
    eng::CarController* car = m.vehicle();
    // Exactly one car may be active, and the speed handler, the camera and the controller
    // reference have to move to it together, or one would go on following a hidden car.
    for (auto& v : m.Vehicles) EXPECT_EQ(v->gameObject().activeSelf(), v.get() == car);
    EXPECT_EQ(m.speedHandler->vehicle(), car);
    EXPECT_EQ(m.drivingCamera->target.get(), car);
    EXPECT_EQ(m.vehicleController.get(), car);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    EXPECT_FALSE(m.LevelPausePanel->activeSelf());
  }
}

TEST_F(ParkingSceneTest, AHardHitOrLeavingTheYardFails) {
  struct Case {
    const char* what;
    glm::vec3 velocity;  // m/s, from the start pose
    bool fails;
  };
  // Seed 1 starts at the gate looking east along the aisle, a clear run to
  // the east wall 40 m on; west is the gate and the road.
  const Case cases[] = {
      {"a gentle roll into the wall", {3.f, 0.f, 0.f}, false},
      {"full speed into the wall", {16.f, 0.f, 0.f}, true},
      {"out of the gate", {-6.f, 0.f, 0.f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParkingManager& m = Start(1000);
    // With the engine off the car only coasts on the velocity set here.
    m.vehicle()->KillEngine();
    m.vehicleRigidbody->SetVelocity(c.velocity);
    // At 16 m/s the 40 m to the east wall take 2.5 s, which leaves time for the failure panel to
    // come up.
    Seconds(5.f);
    EXPECT_EQ(m.failed(), c.fails);
    EXPECT_EQ(m.LevelFailedPanel->activeInHierarchy(), c.fails);
    EXPECT_EQ(eng::Time::timeScale, c.fails ? 0.f : 1.f);
    // A failure leaves time stopped; the next case needs it running.
    eng::Time::timeScale = 1.f;
  }
}

TEST_F(ParkingSceneTest, PauseStopsTimeAndResumeRestartsIt) {
  ParkingManager& m = Start(1000);
  m.LevelPause();
  EXPECT_TRUE(m.LevelPausePanel->activeInHierarchy());
  EXPECT_EQ(eng::Time::timeScale, 0.f);
  EXPECT_EQ(Requests(game::AdKind::Interstitial, "Parking_Pause"), 1);
  m.LevelPause();  // already paused: no second advert
  EXPECT_EQ(Requests(game::AdKind::Interstitial, "Parking_Pause"), 1);
  m.Resume();
  EXPECT_FALSE(m.LevelPausePanel->activeInHierarchy());
  EXPECT_EQ(eng::Time::timeScale, 1.f);

  // Once parked there is nothing to pause: the bar and the payout run on.
  ParkAndComplete(m);
  m.LevelPause();
  EXPECT_FALSE(m.LevelPausePanel->activeInHierarchy());
  EXPECT_EQ(eng::Time::timeScale, 1.f);
}

}  // namespace
