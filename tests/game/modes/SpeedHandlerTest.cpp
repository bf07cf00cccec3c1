// The speed read-out: its compression rule, and the refresh following the
// vehicle the mode has in use.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"
#include "game/modes/SpeedHandler.h"

namespace {

using game::SpeedHandler;

TEST(SpeedReadout, ExcessAboveThirtyFiveShowsATenth) {
  struct Case {
    float kmh;
    const char* shown;
  };
  const Case cases[] = {
      {0.f, "0"},    {34.4f, "34"}, {34.5f, "35"}, {35.f, "35"}, {36.f, "35"},  // 35.1
      {40.f, "36"},  // 35.5 rounds away from zero
      {85.f, "40"},  {135.f, "45"}, {185.f, "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    EXPECT_EQ(SpeedHandler::TextFor(c.kmh), c.shown);
  }
  EXPECT_FLOAT_EQ(SpeedHandler::Shown(36.f), 35.1f);
  EXPECT_FLOAT_EQ(SpeedHandler::Shown(20.f), 20.f);
}

class SpeedHandlerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;
  void SetUp() override {
    eng::Debug::SetEcho(false);
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    game::GameConstants::ResetForTests();
    game::GameConstants::SelectedMode = "Parking";
    game::GameConstants::selectedVehicle = 2;
  }
  void TearDown() override {
    eng::Time::timeScale = 1.f;
    eng::Engine::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }

  // Four parked cars (their own updates off, so the speed a test sets stays)
  // and a read-out over them, in a live scene.
  void Build() {
    eng::SceneManager::Register("SpeedTest", [this](eng::Scene& s) {
      for (int i = 0; i < 4; ++i) {
        auto* car = s.CreateObject("Car" + std::to_string(i))->AddComponent<eng::CarController>();
        car->SetEnabled(false);
        cars_.push_back(eng::Ref<eng::CarController>(car));
      }
      eng::SceneObject* hud = s.CreateObject("Hud");
      label_ = hud->AddComponent<eng::Text>();
      handler_ = hud->AddComponent<SpeedHandler>();
      handler_->vehicles = cars_;
      handler_->textSpeed = eng::Ref<eng::Text>(label_);
    });
    eng::SceneManager::LoadScene("SpeedTest");
    Frames(2);  // the switch, then the start
  }
  void SetSpeeds(float base) {
    for (size_t i = 0; i < cars_.size(); ++i) cars_[i]->speed = base + 10.f * static_cast<float>(i);
  }

  std::vector<eng::Ref<eng::CarController>> cars_;
  eng::Text* label_ = nullptr;
  SpeedHandler* handler_ = nullptr;
};

TEST_F(SpeedHandlerTest, FollowsTheChosenVehicleEveryTenthOfASecond) {
  Build();
  EXPECT_EQ(handler_->sceneName, "Parking");
  EXPECT_EQ(handler_->vehicle(), cars_[2].get());
  SetSpeeds(0.f);  // the chosen car drives 20 km/h
  Frames(7);       // 0.1 s after start has passed
  EXPECT_EQ(label_->text, "20");
  cars_[2]->speed = 135.f;
  Frames(2);  // within the same tenth: unchanged
  EXPECT_EQ(label_->text, "20");
  Frames(6);
  EXPECT_EQ(label_->text, "45");
  EXPECT_FLOAT_EQ(handler_->speed, 45.f);

  handler_->ChangeVehicle(0);  // swapped into the car doing 0
  Frames(7);
  EXPECT_EQ(label_->text, "0");
  handler_->ChangeVehicle(7);  // no such vehicle: keeps the one shown
  EXPECT_EQ(handler_->vehicle(), cars_[0].get());
}

TEST_F(SpeedHandlerTest, StandsStillWhilePausedAndWhenStopped) {
  Build();
  SetSpeeds(30.f);  // the chosen car does 50
  Frames(7);
  EXPECT_EQ(label_->text, "37");  // 35 + 15/10 = 36.5 rounds away from zero
  eng::Time::timeScale = 0.f;
  cars_[2]->speed = 10.f;
  Frames(30);
  EXPECT_EQ(label_->text, "37");
  eng::Time::timeScale = 1.f;
  Frames(7);
  EXPECT_EQ(label_->text, "10");

  handler_->StopSpeedText();
  cars_[2]->speed = 0.f;
  Frames(12);
  EXPECT_EQ(label_->text, "10");
  handler_->UpdateSpeedText();
  Frames(7);
  EXPECT_EQ(label_->text, "0");
}

TEST_F(SpeedHandlerTest, ResumesWhenItsOverlayComesBack) {
  Build();
  SetSpeeds(0.f);
  Frames(7);
  handler_->gameObject().SetActive(false);
  cars_[2]->speed = 30.f;
  Frames(12);
  EXPECT_EQ(label_->text, "20");
  handler_->gameObject().SetActive(true);
  Frames(7);
  EXPECT_EQ(label_->text, "30");
}

}  // namespace
