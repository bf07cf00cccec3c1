/*
 * Gives the dealership tests a clean engine, a simulated clock and short helpers for building and
 * inspecting scene objects. SetUp resets the engine, the store and the game's statics, then adds
 * the animation system and the cash and ad components; TearDown takes the system out and resets
 * again. Time moves only when a test calls Frames or Seconds, so timed conversations run without
 * real waiting. Fixtures that extend DealerTest must call its SetUp before they create objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/SalePurchaseManager.h"

namespace dealerb {

constexpr float kFrame = 1.f / 60.f;

// A fresh run of the game per test: empty store and scenes, the game's
// statics at their start values, a cash component and the test ad service.
// Components are made in an empty scene; trigger contacts are delivered by
// calling the hooks with a collider on a tagged object.
class DealerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { eng::Debug::SetEcho(false); }
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    game::GameConstants::ResetForTests();
    // Statics outlive a test, so a step left over from an earlier conversation would change the
    // first offer of the next test.
    game::Buyer::count = 1;
    game::BargainManager::CarPriceToBargain = 0;
    game::BargainManager::BuyCarEvent.RemoveAll();
    game::BargainManager::DontBuyCarEvent.RemoveAll();
    game::SalePurchaseManager::SoledVehicles = 0;
    game::AdsManager::ClearRequests();
    // Added after the reset and removed in TearDown, so that tests do not pile up registrations.
    eng::Engine::AddSystem(&eng::AnimationSystem::Instance());  // tweens and animators
    eng::SceneObject::Create("Cash")->AddComponent<game::MoneyManager>();
    eng::SceneObject::Create("Ads")->AddComponent<game::AdsManager>();
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&eng::AnimationSystem::Instance());
    eng::Engine::Reset();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  // Rounds down and adds a frame so that the time asked for is covered: 0.51 s is 30.6 frames, so
  // 31 are run. Even 0 s runs one frame.
  static void Seconds(float s) { Frames(static_cast<int>(s / kFrame) + 1); }

  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }
  // Writes the stored value directly, and Cash reads the same key, so the tests see what the game
  // itself has saved.
  static void SetCash(int cash) { Store().SetInt(game::PlayerPrefsHandler::money, cash); }
  static int Cash() { return Store().GetInt(game::PlayerPrefsHandler::money); }

  static eng::SceneObject* Obj(const std::string& name, bool active = true) {
    eng::SceneObject* o = eng::SceneObject::Create(name);
    o->SetActive(active);
    return o;
  }
  // Hidden by default, because the game code under test is expected to show the button when its
  // turn comes.
  static eng::SceneObject* ButtonObj(const std::string& name, bool active = false) {
    eng::SceneObject* o = eng::SceneObject::Create(name);
    o->AddComponent<eng::Button>();
    o->SetActive(active);
    return o;
  }
  static eng::Text* TextObj(const std::string& name, const std::string& text = "") {
    eng::Text* t = eng::SceneObject::Create(name)->AddComponent<eng::Text>();
    t->text = text;
    return t;
  }
  // Bubbles resting off screen at local X = 600.
  static std::vector<eng::Ref<eng::Transform>> Bubbles(int n) {
    std::vector<eng::Ref<eng::Transform>> v;
    for (int i = 0; i < n; ++i) {
      eng::SceneObject* b = eng::SceneObject::Create("Bubble" + std::to_string(i));
      b->transform().SetLocalPosition({600.f, 0.f, 0.f});
      v.push_back(&b->transform());
    }
    return v;
  }
  // The on-foot character's collider, tagged "Player".
  static eng::Collider* Player() {
    eng::SceneObject* p = eng::SceneObject::Create("Player");
    p->SetTag("Player");
    return p->AddComponent<eng::BoxCollider>();
  }
  // An empty reference counts as inactive, so EXPECT_FALSE also passes for a field that was never
  // set.
  static bool Active(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
  static bool Interactable(const eng::Ref<eng::Button>& b) { return b && b->interactable; }
  static int Requests(const std::string& placement) {
    int n = 0;
    for (const auto& r : game::AdsManager::Requests())
      if (r.placement == placement) ++n;
    return n;
  }
  // Gives false for an empty reference, for an object without a Button and when the button itself
  // refuses, as a hidden one does.
  static bool Press(const eng::Ref<eng::SceneObject>& o) {
    eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
    return b && b->Press();
  }
};

}  // namespace dealerb
