#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PersistentStore.h"
#include "game/core/GameConstants.h"
#include "game/core/SettingHandler.h"

namespace coregame {

constexpr float kFrame = 1.f / 60.f;

// A fresh "process" per test: no scenes, an empty in-memory store, the game's
// statics at their start values, the headless audio device in the frame loop.
class GameCoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
  }
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    game::GameConstants::ResetForTests();
    game::SettingHandler::ResetNotificationsForTests();
    eng::AudioEngineSystem::Instance().Install();
    eng::Engine::AddSystem(&eng::AudioEngineSystem::Instance());
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&eng::AudioEngineSystem::Instance());
    eng::Engine::Reset();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  // Registers `build` under `name` and runs the frame that switches to it.
  static void Load(const std::string& name, eng::SceneBuilder build) {
    eng::SceneManager::Register(name, std::move(build));
    Load(name);
  }
  static void Load(const std::string& name) {
    eng::SceneManager::LoadScene(name);
    eng::Engine::RunFrame(kFrame);
  }
  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }
};

}  // namespace coregame
