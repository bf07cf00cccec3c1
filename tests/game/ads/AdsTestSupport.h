#pragma once
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/PersistentStore.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/TestAdProvider.h"

namespace adstest {

constexpr float kFrame = 1.f / 60.f;

// A fresh run with one ad service in a live scene, on the test provider
// (headless), its request log and the analytics buffer empty.
class AdsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { eng::Debug::SetEcho(false); }
  void SetUp() override {
    eng::Engine::Reset();
    eng::PersistentStore::Instance().DeleteAll();
    game::AdsManager::ClearRequests();
    game::AnalyticsManager::ResetForTests();
    game::TestAdProvider::ResetForTests();
    ads = eng::SceneObject::Create("AdsManager")->AddComponent<game::AdsManager>();
  }
  void TearDown() override { eng::Engine::Reset(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  static void RealSeconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  static const game::AdRequest& LastRequest() { return game::AdsManager::Requests().back(); }

  game::AdsManager* ads = nullptr;
};

}  // namespace adstest
