// A career level's scripted checkpoints over a small fixture of four plain
// points: the pickup / drop alternation, the ends of both lists, the route
// moving on once per checkpoint reached, the payout record a reload goes on
// from, and the sequence's handle gone with its scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/modes/typewriterUI_v2.h"
#include "game/rides/LevelManager.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/ScriptedLevel.h"
#include "tests/game/rides/RideFixture.h"
#include "game/world/GpsHandler.h"

namespace {

using game::GameScenario;
using game::LevelManager;
using game::ScriptedLevel;

class LevelManagerTest : public ridetest::RideFixture {
 protected:
  static constexpr int kPoints = 4;
  static constexpr int kLevel = 2;
  LevelManagerTest() : RideFixture("CareerDayScene") {}

  // Four points (a trigger, a ring, a waiting spot, a drop spot), two lines,
  // a passenger of each kind; the controller with a route line.
  void Build(const std::string& name = "ScriptTest") {
    eng::SceneManager::Register(name, [this](eng::Scene& s) {
      gps_ = s.CreateObject("GPS")->AddComponent<game::GpsHandler>();
      s.CreateObject("Manager")->AddComponent<game::Manager>()->gpsHandler = gps_;
      eng::SceneObject* root = s.CreateObject("Script");
      lm_ = root->AddComponent<LevelManager>();
      lm_->pickupDialogue = {"first line", "second line"};
      for (int i = 0; i < kPoints; ++i) {
        eng::SceneObject* o = s.CreateObject("CheckPoint" + std::to_string(i), root);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        auto* p = o->AddComponent<game::PassengersPosition>();
        p->trigger = box;
        p->positions = {&s.CreateObject("Wait", o)->transform()};
        p->dropPosition = &s.CreateObject("DropPosition", o)->transform();
        p->toDisableObjects = {s.CreateObject("Ring", o)};
        o->SetActive(false);
        lm_->checkPoints.emplace_back(o);
      }
      run_ = root->AddComponent<ScriptedLevel>();
      run_->levelManager = lm_;
      run_->level = kLevel;
      run_->passengersFemale = {s.CreateObject("Woman0"), s.CreateObject("Woman1")};
      run_->passengersMale = {s.CreateObject("Man0"), s.CreateObject("Man1")};
      eng::SceneObject* bubble = s.CreateObject("Bubble");
      run_->bubble = bubble;
      auto* text = s.CreateObject("Line", bubble)->AddComponent<eng::Text>();
      run_->bubbleTyping = text->gameObject().AddComponent<game::typewriterUI_v2>();
      run_->bubbleTyping->text = text;
      bubble->SetActive(false);
    });
    eng::SceneManager::LoadScene(name);
    Frames(2);
  }
  eng::SceneObject* Point(int i) const { return lm_->checkPoints[static_cast<std::size_t>(i)].get(); }
  bool Armed(int i) const { return Point(i)->GetComponent<eng::BoxCollider>()->enabled(); }
  // What a point does when its passenger boards or gets out.
  void Reach(int i) {
    Point(i)->SetActive(false);
    Frames(1);
  }

  LevelManager* lm_ = nullptr;
  ScriptedLevel* run_ = nullptr;
  game::GpsHandler* gps_ = nullptr;
};

TEST_F(LevelManagerTest, PickAlternatesAndDropMakesEveryCheckpointADrop) {
  const GameScenario P = GameScenario::Pick, D = GameScenario::Drop;
  const GameScenario pick[] = {P, D, P, D, P};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(LevelManager::ScenarioOf(P, i), pick[i]) << i;
    EXPECT_EQ(LevelManager::ScenarioOf(D, i), D) << i;
  }
  Build();
  lm_->scenarioToDrive = D;
  lm_->StartGame();
  for (int i = 0; i < kPoints; ++i) {
    EXPECT_TRUE(Point(i)->activeSelf());
    EXPECT_EQ(Point(i)->GetComponent<game::PassengersPosition>()->scenario, D);
  }
}

TEST_F(LevelManagerTest, AnAllDropSequenceCarriesAPassengerOfItsOwnForEachDrop) {
  Build();
  lm_->scenarioToDrive = GameScenario::Drop;
  ASSERT_TRUE(ScriptedLevel::Begin());
  std::set<const eng::SceneObject*> riders;
  for (int i = 0; i < kPoints; ++i) {
    const auto* p = Point(i)->GetComponent<game::PassengersPosition>();
    ASSERT_EQ(p->passengersAtCheckPoint.size(), 1u);
    const eng::SceneObject* who = p->passengersAtCheckPoint[0].get();
    ASSERT_NE(who, nullptr);
    EXPECT_FALSE(who->activeSelf()) << "aboard from the start, unseen";
    riders.insert(who);
  }
  EXPECT_EQ(riders.size(), static_cast<std::size_t>(kPoints));
  Reach(0);
  EXPECT_FALSE(run_->bubble->activeSelf());  // a drop says no line
  EXPECT_EQ(lm_->pickupIndex, 0);
}

TEST_F(LevelManagerTest, PastTheEndOfEitherListThereIsNothingAndTheIndexStays) {
  Build();
  for (int i = 0; i < kPoints; ++i) EXPECT_EQ(lm_->CheckPoint(), &Point(i)->transform());
  EXPECT_EQ(lm_->CheckPoint(), nullptr);
  EXPECT_EQ(lm_->CheckPoint(), nullptr);
  EXPECT_EQ(lm_->checkPointIndex, kPoints);
  EXPECT_EQ(lm_->DestinationPoint(-1), nullptr);
  EXPECT_EQ(lm_->DestinationPoint(kPoints), nullptr);
  EXPECT_EQ(lm_->DestinationPoint(1), &Point(1)->transform());

  EXPECT_EQ(lm_->PickupDialogue(), "first line");
  EXPECT_EQ(lm_->PickupDialogue(), "second line");
  EXPECT_EQ(lm_->PickupDialogue(), "");
  EXPECT_EQ(lm_->PickupDialogue(), "");
  EXPECT_EQ(lm_->pickupIndex, 2);
}

TEST_F(LevelManagerTest, TheRouteMovesOnOncePerCheckpointAndOnlyTheOneDrivenToTakesTheCar) {
  Build();
  ASSERT_TRUE(ScriptedLevel::Begin());
  EXPECT_EQ(gps_->Target.get(), &Point(0)->transform());
  EXPECT_TRUE(Armed(0));
  EXPECT_FALSE(Armed(1));
  EXPECT_FALSE(Point(1)->GetComponent<game::PassengersPosition>()->toDisableObjects[0]->activeSelf());
  // The drop's passenger is the pickup's.
  auto* pick = Point(0)->GetComponent<game::PassengersPosition>();
  auto* drop = Point(1)->GetComponent<game::PassengersPosition>();
  EXPECT_EQ(drop->passengersAtCheckPoint[0].get(), pick->passengersAtCheckPoint[0].get());
  EXPECT_TRUE(pick->passengersAtCheckPoint[0]->activeSelf());  // waiting at the kerb

  ASSERT_TRUE(ScriptedLevel::Begin());  // asked again: the sequence is not restarted
  EXPECT_EQ(lm_->checkPointIndex, 1);

  Reach(0);
  EXPECT_EQ(run_->target, 1);
  EXPECT_EQ(gps_->Target.get(), &Point(1)->transform());
  EXPECT_TRUE(Armed(1));
  EXPECT_TRUE(run_->bubble->activeSelf());
  EXPECT_EQ(lm_->pickupIndex, 1);
  Frames(30);  // nothing more happens until the next one is reached
  EXPECT_EQ(lm_->checkPointIndex, 2);

  Reach(1);  // a drop: no line
  EXPECT_EQ(lm_->pickupIndex, 1);
  Reach(2);
  Reach(3);
  EXPECT_EQ(run_->target, -1);
  EXPECT_EQ(lm_->checkPointIndex, kPoints);
  EXPECT_EQ(lm_->pickupIndex, 2);
}

TEST_F(LevelManagerTest, EachCheckpointPaysOnceAndAReloadGoesOnFromTheFirstUnpaid) {
  const std::string key = ScriptedLevel::PaidKey(kLevel);
  Build();
  ASSERT_TRUE(ScriptedLevel::Begin());
  ScriptedLevel::StepPaid();  // a payout before any checkpoint (the intro's) is none of the sequence's
  EXPECT_FALSE(game::PlayerPrefs::HasKey(key));
  Reach(0);
  ScriptedLevel::StepPaid();
  EXPECT_EQ(game::PlayerPrefs::GetInt(key), 1);
  Reach(1);
  EXPECT_TRUE(ScriptedLevel::DropOff());  // a stop before the last: a task of the level
  EXPECT_EQ(game::PlayerPrefs::GetInt(key), 2);  // paid by that task
  Reach(2);  // reached, not yet paid: a reload now does this one again

  Build("ScriptTestAgain");
  ASSERT_TRUE(ScriptedLevel::Begin());
  EXPECT_EQ(run_->target, 2);
  EXPECT_EQ(gps_->Target.get(), &Point(2)->transform());
  EXPECT_FALSE(Point(0)->activeSelf());
  EXPECT_FALSE(Point(1)->activeSelf());
  EXPECT_EQ(lm_->pickupIndex, 1);  // the first pickup's line was said before
  Reach(2);
  ScriptedLevel::StepPaid();
  EXPECT_EQ(game::PlayerPrefs::GetInt(key), 3);

  Build("ScriptTestLast");
  ASSERT_TRUE(ScriptedLevel::Begin());
  EXPECT_EQ(run_->target, 3);
  // The last drop's passenger boarded before the reload: aboard, unseen.
  auto* last = Point(3)->GetComponent<game::PassengersPosition>();
  EXPECT_FALSE(last->passengersAtCheckPoint[0]->activeSelf());
  Reach(3);
  EXPECT_FALSE(ScriptedLevel::DropOff());  // the level ends as usual
  ScriptedLevel::StepPaid();
  EXPECT_FALSE(game::PlayerPrefs::HasKey(key));  // played again later, it starts afresh
}

TEST_F(LevelManagerTest, TheHandlesGoWithTheirScene) {
  Build();
  EXPECT_EQ(LevelManager::Instance.get(), lm_);
  eng::SceneManager::Register("Empty", [](eng::Scene& s) { s.CreateObject("Nothing"); });
  eng::SceneManager::LoadScene("Empty");
  Frames(2);
  EXPECT_EQ(LevelManager::Instance.get(), nullptr);
  EXPECT_EQ(ScriptedLevel::Instance.get(), nullptr);
  EXPECT_FALSE(ScriptedLevel::Begin());
  ScriptedLevel::StepPaid();
  EXPECT_FALSE(ScriptedLevel::DropOff());

  const int resume[][3] = {{0, 4, 0}, {2, 4, 2}, {3, 4, 3}, {4, 4, 0}, {9, 4, 0}, {-1, 4, 0}};
  for (const auto& r : resume) EXPECT_EQ(ScriptedLevel::ResumeAt(r[0], r[1]), r[2]) << r[0];
}

}  // namespace
