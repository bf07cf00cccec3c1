// The showcase scene loads with its camera and sun, and its goal markers move.
#include <gtest/gtest.h>


#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/world/kit/FloatingMarker.h"
#include "game/world/kit/KitShowcaseScene.h"
#include "game/world/kit/PersonPose.h"

namespace {

// Drives the showcase scene through the running engine and checks it from two sides: the objects
// found in it, and what drawing it costs. The fixture resets the engine before and after each
// test, and the render settings after, so neither test inherits a scene or a setting from the
// other. Both load the scene and run one frame before they look at objects or draw.
class Showcase : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override {
    eng::Engine::Reset();
    eng::RenderSettings::Reset();
  }
};

TEST_F(Showcase, LoadsWithCameraSunPeopleAndBobbingGoal) {
  ASSERT_TRUE(eng::SceneManager::IsRegistered(game::KitShowcaseScene::kName));
  ASSERT_TRUE(eng::SceneManager::LoadScene(game::KitShowcaseScene::kName));
  eng::Engine::RunFrame(1.f / 60.f);
  ASSERT_EQ(eng::SceneManager::ActiveSceneName(), game::KitShowcaseScene::kName);
  EXPECT_NE(eng::SceneObject::FindWithTag("MainCamera"), nullptr);
  EXPECT_NE(eng::SceneObject::FindObjectOfType<eng::Light>(), nullptr);
  EXPECT_GE(eng::SceneObject::FindObjectsOfType<game::PersonPose>().size(), 6u);

  auto* arrow = eng::SceneObject::Find("GoalArrow");
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(arrow->GetComponent<game::FloatingMarker>(), nullptr);
  const glm::vec3 before = arrow->transform().position();
  // Twenty frames of 1/60 s make a third of a second, enough for the marker to shift by more than
  // 0.05 in height. The absolute difference accepts a rise or a fall; x has to stay put, so a
  // sideways drift along it fails.
  for (int i = 0; i < 20; ++i) eng::Engine::RunFrame(1.f / 60.f);
  EXPECT_GT(std::abs(arrow->transform().position().y - before.y), 0.05f);
  EXPECT_NEAR(arrow->transform().position().x, before.x, 1e-4f);
}

TEST_F(Showcase, TheWholeTownDrawsInAFewCalls) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(game::KitShowcaseScene::kName));
  eng::Engine::RunFrame(1.f / 60.f);
  eng::RenderSystem::Instance().Draw();
  const eng::RenderStats& s = eng::RenderSystem::Instance().renderer().Stats();
  // Hundreds of static pieces merge into a few batches; cars and people draw
  // one call per shared mesh.
  EXPECT_GT(s.itemsDrawn, 700);
  // The lower limit on items gives these ceilings their meaning, as a scene that drew nothing
  // would pass them all. More than 700 items in fewer than 160 calls means over four items a call
  // on average.
  EXPECT_LT(s.staticBatches, 40);
  EXPECT_LT(s.drawCalls, 160);
  EXPECT_LT(s.triangles, 200000);
}

}  // namespace
