#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TestAdProvider.h"
#include "game/core/GameConstants.h"
#include "game/core/SettingHandler.h"
#include "game/menu/Main.h"

namespace menutest {

constexpr float kFrame = 1.f / 60.f;
// An empty scene the menu's loading bar can go to.
inline const std::string kElsewhere = "MenuTestElsewhere";

// A fresh "process" per test with the menu's scene at hand: no scenes, an
// empty store, the game's statics at their start values, the UI and the
// headless audio in the frame loop, the advert log empty.
class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
    eng::SceneManager::Register(kElsewhere, [](eng::Scene& s) { s.CreateObject("Nothing"); });
  }
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::Application::ClearQuit();
    eng::Debug::ClearCaptured();
    game::GameConstants::ResetForTests();
    game::SettingHandler::ResetNotificationsForTests();
    game::AdsManager::ClearRequests();
    game::TestAdProvider::ResetForTests();
    ui.SetScreenSize({1920, 1080});
    eng::Engine::AddSystem(&ui);
    eng::AudioEngineSystem::Instance().Install();
    eng::Engine::AddSystem(&eng::AudioEngineSystem::Instance());
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&eng::AudioEngineSystem::Instance());
    eng::Engine::RemoveSystem(&ui);
    eng::Engine::Reset();
  }

  static void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(seconds);
    }
  }
  // Loads `name` and runs until its components have started.
  static void Load(const std::string& name) {
    eng::SceneManager::LoadScene(name);
    Frames(2);
  }
  // The menu scene, started.
  static game::Main& Menu() {
    Load("Main");
    EXPECT_TRUE(game::Main::Instance);
    return *game::Main::Instance;
  }
  static eng::Button* ButtonNamed(const std::string& name) {
    for (eng::Button* b : eng::SceneObject::FindObjectsOfType<eng::Button>(true))
      if (b->gameObject().name() == name) return b;
    ADD_FAILURE() << "no button " << name;
    return nullptr;
  }
  // Taps a control as a player would; false (with the reason) when one could not.
  ::testing::AssertionResult Tap(const std::string& name) {
    ui.PrepareFrame();
    eng::Button* b = ButtonNamed(name);
    if (!b) return ::testing::AssertionFailure() << "no button " << name;
    const eng::ClickResult r = ui.TryClick(*b);
    if (!r) return ::testing::AssertionFailure() << name << ": " << r.why;
    return ::testing::AssertionSuccess();
  }
  // One key press and release over two frames, the draw list fresh.
  void Press(eng::KeyCode key) {
    ui.PrepareFrame();
    eng::Input::BeginFrame();
    eng::Input::SetKey(key, true);
    eng::Engine::RunFrame(kFrame);
    eng::Input::BeginFrame();
    eng::Input::SetKey(key, false);
    eng::Engine::RunFrame(kFrame);
  }
  static int RequestsFor(const std::string& placement) {
    int n = 0;
    for (const game::AdRequest& r : game::AdsManager::Requests()) n += r.placement == placement ? 1 : 0;
    return n;
  }
  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }

  eng::UiSystem ui;
};

}  // namespace menutest
