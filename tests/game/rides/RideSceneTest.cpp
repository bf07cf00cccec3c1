// The built ride scenes' choices and adverts: a vehicle exactly between the
// two stations takes a south-side pickup, career level 12 draws a fresh
// layout from the north side's list and keeps the draw, and a doubled fare
// skips the next advert it would have met, and only that one.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/TestAdProvider.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/RideScenes.h"
#include "game/rides/UpdateGPS.h"
#include "tests/game/rides/RideFixture.h"

namespace {

using game::Manager;
using game::PassengerManager;
using game::PlayerPrefsHandler;
// The built ride scenes, with the systems they run on.
class RideSceneTest : public ridetest::RideFixture {
 protected:
  // Runs once, before the first test's SetUp, so the echo has to be turned off here as well to
  // cover the audio start.
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
  }
  void SetUp() override {
    // The base goes first because it empties the store and resets the engine: a value stored
    // before it would be lost.
    RideFixture::SetUp();
    Store().SetInt(PlayerPrefsHandler::isFirstTime, 1);
    game::AdsManager::ClearRequests();
    game::AnalyticsManager::ResetForTests();
    game::TestAdProvider::ResetForTests();
    eng::Application::isHeadless = true;
    eng::AudioEngineSystem::Instance().Install();
    ui.SetScreenSize({1920, 1080});
    for (eng::EngineSystem* s : Systems()) eng::Engine::AddSystem(s);
  }
  // The systems leave the engine before `ui`, a member of the fixture, is destroyed, so no pointer
  // to it stays behind. The time scale is global and would otherwise carry over into the next test
  // if a scene had changed it.
  void TearDown() override {
    for (eng::EngineSystem* s : Systems()) eng::Engine::RemoveSystem(s);
    eng::Time::timeScale = 1.f;
    eng::Engine::Reset();
  }
  // Adding and removing both walk this one list, so a system put in here is also taken out again.
  std::vector<eng::EngineSystem*> Systems() {
    return {&eng::AudioEngineSystem::Instance(), &eng::PhysicsSystem::Instance(), &eng::AnimationSystem::Instance(),
            &ui};
  }
  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }

  // `scene` started as the garage starts it; its controller.
  static Manager& Start(const char* scene) {
    // The seed, like the start flag, has to be set before the load, because a scene may draw its
    // first ride as it starts.
    eng::Random::InitState(3);
    game::GameConstants::GameStartFromHome = true;
    eng::SceneManager::LoadScene(scene);
    Frames(5);
    EXPECT_TRUE(Manager::Instance);
    // The reference belongs to the scene just loaded. After a reload, take Manager::Instance
    // again.
    return *Manager::Instance;
  }
  // Counts requests made since SetUp cleared the list, and the placement has to match in full.
  static int Interstitials(const std::string& placement) {
    int n = 0;
    for (const game::AdRequest& r : game::AdsManager::Requests())
      n += r.kind == game::AdKind::Interstitial && r.placement == placement;
    return n;
  }
  static bool Holds(const std::vector<eng::Ref<eng::SceneObject>>& list, const eng::SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
  }
  // Null when there is no passenger manager or no ride is chosen yet.
  static const eng::SceneObject* Chosen() {
    const PassengerManager* pm = PassengerManager::Instance.get();
    return pm && pm->passengersPosition ? &pm->passengersPosition->gameObject() : nullptr;
  }

  eng::UiSystem ui;
};

TEST_F(RideSceneTest, TheSideOfAFreeRideFollowsTheNearestStationAndATieGoesSouth) {
  // With the five starter rides counted as done, the side of the vehicle decides the pickup.
  Store().SetInt(PlayerPrefsHandler::FirstFiveRidesCount, 5);
  Store().SetInt(PlayerPrefsHandler::CompletedRides, 6);
  Start(game::RideScenes::kDay);
  PassengerManager& pm = *PassengerManager::Instance;
  ASSERT_TRUE(pm.northStation && pm.southStation);
  const glm::vec3 north = pm.northStation->position(), south = pm.southStation->position();
  // A bare object stands in for the vehicle, so its position can be set exactly and nothing drives
  // it away.
  eng::SceneObject* probe = eng::SceneObject::Create("Probe");
  pm.vehicleCurrentPosition = &probe->transform();

  struct Case { float towardsNorth; bool south; const char* what; };
  const Case cases[] = {{0.f, true, "exactly between"}, {0.05f, false, "a little nearer the north"},
                        {-0.05f, true, "a little nearer the south"}};
  for (const Case& c : cases)
    for (int rideType : {0, 1}) {
      // Starts from the midpoint and moves by a share of the distance between the stations. If
      // they were 200 apart, 0.05 would move the probe 10 towards the north, leaving 90 to the
      // north and 110 to the south.
      probe->transform().SetPosition((north + south) * 0.5f + (north - south) * c.towardsNorth);
      pm.SelectRide(rideType);
      const game::RidesChoice& side = c.south ? pm.southSideRides : pm.northSideRides;
      // The pick within a list may vary, so only membership is checked: type 0 has to come from
      // the high fare list and type 1 from the low fare list.
      EXPECT_TRUE(Holds(rideType == 0 ? side.highFarePickupPoints : side.lowFarePickupPoints, Chosen()))
          << c.what << ", ride type " << rideType;
    }
}

TEST_F(RideSceneTest, CareerLevelTwelveDrawsAFreshNorthLayoutAndKeepsTheDraw) {
  // All three values have to be in place before Start, since loading the scene makes the first
  // draw, and that draw must already avoid 4.
  Store().SetInt(PlayerPrefsHandler::CM_Levels, 12);
  game::GameConstants::SelectedLevel = 12;
  game::GameConstants::PreviousCareerLevel = 4;
  Start(game::RideScenes::kCareerDay);
  PassengerManager& pm = *PassengerManager::Instance;
  int previous = 4;
  for (int level = 0; level < 6; ++level) {
    if (level > 0) pm.SelectLevelRide();  // the first was chosen by the scene's start
    const int drawn = game::GameConstants::PreviousCareerLevel;
    EXPECT_NE(drawn, previous);
    // The range is asserted because `drawn` indexes the pickup list just below.
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 10);
    EXPECT_EQ(Chosen(), pm.northSideRides.highFarePickupPoints[static_cast<std::size_t>(drawn)].get());
    previous = drawn;
  }
}

TEST_F(RideSceneTest, ADoubledFareSkipsTheNextTaskPanelAdvertOnly) {
  Store().SetInt(PlayerPrefsHandler::CM_Levels, 3);
  game::GameConstants::SelectedLevel = 3;
  Manager& m = Start(game::RideScenes::kCareerDay);
  ASSERT_EQ(m.taskNo, 1);
  // `task` is the number of the task that comes next: finishing task 1 asks for the advert
  // numbered 2. The 4 is the selected level, 3, plus one.
  auto taskPanelAdvert = [](int task) { return "CareerDayScene_4_" + std::to_string(task) + "_TaskComplete"; };

  m.TaskCompleted();
  Seconds(2.5f);
  // Shows that the advert is asked for when no fare was doubled, which gives the zero further down
  // its meaning.
  EXPECT_EQ(Interstitials(taskPanelAdvert(2)), 1);
  // Read after the first task has been paid, so the difference holds only what the rewarded advert
  // adds.
  const int cash = Store().GetInt(PlayerPrefsHandler::money, 0);
  m.RewardedAdForDoubleCoins("DoubleFareTask");
  Frames(3);
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money, 0), cash + 500);

  m.TaskCompleted();
  Seconds(2.5f);
  EXPECT_EQ(Interstitials(taskPanelAdvert(3)), 0) << "the doubled fare's advert stands in for it";
  m.TaskCompleted();
  Seconds(2.5f);
  EXPECT_EQ(Interstitials(taskPanelAdvert(4)), 1) << "only one advert is skipped";
}

TEST_F(RideSceneTest, ADoubledFareSkipsTheLoadingScreensAdvert) {
  Store().SetInt(PlayerPrefsHandler::FirstFiveRidesCount, 5);
  Store().SetInt(PlayerPrefsHandler::CompletedRides, 6);
  Manager& m = Start(game::RideScenes::kFree);
  m.LevelSuccess();
  Seconds(2.5f);
  m.RewardedAdForDoubleCoins("DoubleFare");
  Frames(3);
  // Without the flag set on this controller, the missing advert below would prove nothing.
  ASSERT_TRUE(m.rewardedShown);
  m.RestartGame();
  Seconds(3.f);
  // A controller with the flag cleared shows that the new scene is up, so the zero is not just a
  // load still waiting.
  ASSERT_TRUE(Manager::Instance && !Manager::Instance->rewardedShown);
  EXPECT_EQ(Interstitials("FreeMode_Loading_NextRide_FreeMode"), 0);

  // `m` belonged to the scene before the reload, so the call goes through the current instance.
  Manager::Instance->RestartGame();  // the next load asks again
  Seconds(3.f);
  EXPECT_EQ(Interstitials("FreeMode_Loading_NextRide_FreeMode"), 1);
}

// A fuel bay stops whatever drives into it, so a car kept to the route line
// must pass it by: from every start and every pickup, the line to each
// passenger point keeps a car's half width off every bay.
TEST_F(RideSceneTest, TheRouteLineNeverLeadsThroughAFuelBay) {
  Start(game::RideScenes::kDay);
  const PassengerManager& pm = *PassengerManager::Instance;
  std::vector<const eng::Transform*> bays;
  if (eng::SceneObject* parent = eng::SceneObject::Find("FuelBays"))
    for (eng::Transform* bay : parent->transform().children())
      if (bay->gameObject().CompareTag("Fuel")) bays.push_back(bay);
  // With no bays found, every line would pass unchecked, so the count is asserted first.
  ASSERT_EQ(bays.size(), 2u);

  // Rides start at a start pose, the intro's spot or (the next free ride) the last drop-off.
  std::vector<glm::vec3> starts, pickups;
  for (const auto& pose : Manager::Instance->vehicleStartPosition) starts.push_back(pose->position());
  starts.push_back(Manager::Instance->Vehicle()->transform().position());
  std::vector<std::pair<glm::vec3, glm::vec3>> legs;
  // Each pickup gives a leg to its own drop-off, and that drop-off also becomes a start for the
  // next ride.
  for (const game::RidesChoice* side : {&pm.northSideRides, &pm.southSideRides})
    for (const auto* list : {&side->highFarePickupPoints, &side->lowFarePickupPoints})
      for (const auto& pickup : *list) {
        const glm::vec3 at = pickup->transform().position();
        pickups.push_back(at);
        const auto* gps = pickup->GetComponent<game::UpdateGPS>();
        ASSERT_TRUE(gps && gps->destinationpPoint);
        const glm::vec3 drop = gps->destinationpPoint->transform().position();
        legs.emplace_back(at, drop);
        starts.push_back(drop);
      }
  // Every start is paired with every pickup. With 25 pickups and four start poses that would be 30
  // starts, 750 legs here and 775 with the rides themselves.
  for (const glm::vec3& from : starts)
    for (const glm::vec3& to : pickups) legs.emplace_back(from, to);

  constexpr float kHalfWidth = 1.f;  // m, a car's
  int crossings = 0;
  for (const auto& [from, to] : legs) {
    std::vector<glm::vec3> line;
    ASSERT_TRUE(eng::NavMesh::CalculatePath(from, to, line)) << "no route";
    // Written as i + 1 < size so that an empty line gives no segments; size() - 1 would wrap round
    // on zero. Each segment is sampled at steps of a fiftieth of its length.
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      for (float t = 0.f; t <= 1.f; t += 0.02f) {
        const glm::vec3 p = glm::mix(line[i], line[i + 1], t);
        for (const eng::Transform* bay : bays) {
          // Undoing the bay's turn puts the point in the bay's own axes, so a plain box test works
          // at any angle. The box reaches 2 by 3 from its centre and grows by the half width to 3
          // by 4: local x = 2.9, z = 3.5 is a crossing, x = 3.1 is not. Height is ignored.
          const glm::vec3 local = glm::inverse(bay->rotation()) * (p - bay->position());
          if (std::abs(local.x) < 2.f + kHalfWidth && std::abs(local.z) < 3.f + kHalfWidth) {
            ++crossings;
            ADD_FAILURE() << "the line from (" << from.x << ", " << from.z << ") to (" << to.x << ", " << to.z
                          << ") passes the bay at (" << bay->position().x << ", " << bay->position().z << ")";
            // The break leaves only the loop over the bays. Pushing t past 1 ends the sampling
            // too, so a segment reports one crossing at most.
            t = 2.f;
            break;
          }
        }
      }
    // Checked after each whole leg, to keep a badly placed bay from flooding the output.
    if (crossings > 5) break;
  }
}

}  // namespace
