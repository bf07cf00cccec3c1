#pragma once
// The ride tests' common ground: a clean engine and store, loads that run in
// the frame they are asked for, the ride mode in the cross-scene record, and
// a clock of 60 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PersistentStore.h"
#include "game/core/GameConstants.h"

namespace ridetest {

class RideFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  explicit RideFixture(std::string mode = "DayScene") : mode_(std::move(mode)) {}

  void SetUp() override {
    eng::Debug::SetEcho(false);
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    game::GameConstants::ResetForTests();
    game::GameConstants::SelectedMode = mode_;
  }
  void TearDown() override { eng::Engine::Reset(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A small scene made by `build`, loaded and live (two frames run).
  static void Load(const std::string& name, std::function<void(eng::Scene&)> build) {
    eng::SceneManager::Register(name, std::move(build));
    eng::SceneManager::LoadScene(name);
    Frames(2);
  }

 private:
  std::string mode_;
};

}  // namespace ridetest
