#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/testscenes/RenderTestScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RawImage.h"

using namespace eng;

// The window smoke test's scene, gathered headless: what the screenshot is
// checked for is really in the frame, the town batched.
TEST(RenderTestScene, GathersEverythingAndBatchesTheTown) {
  Engine::Reset();
  RenderSystem& rs = RenderSystem::Instance();
  auto owned = std::make_unique<NullRenderer>();
  NullRenderer* null = owned.get();
  rs.SetRenderer(std::move(owned));
  rs.SetDrawableSize({1280, 720});
  RenderTestScene::Register();
  ASSERT_TRUE(SceneManager::LoadScene(RenderTestScene::kName));
  Engine::RunFrame(1.f / 60.f);  // builds the scene at the end of the frame
  Engine::RunFrame(1.f / 60.f);
  rs.Draw();

  const RenderFrame& f = rs.lastFrame();
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_NE(f.cameras[0].target, 0u) << "the minimap camera (lower depth) draws first, into its texture";
  EXPECT_FALSE(f.cameras[0].fog) << "a map seen from high above has no distance fog";
  EXPECT_EQ(f.cameras[1].target, 0u);
  EXPECT_EQ(f.shadowCamera, 1) << "shadows are fitted around the main camera, not the first one";
  EXPECT_EQ(f.items.size(), static_cast<size_t>(RenderTestScene::kBoxes + 3));  // + ground, road, car
  EXPECT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.particles.size(), 1u);

  const RenderStats& s = null->Stats();
  EXPECT_EQ(s.staticItems, RenderTestScene::kBoxes + 2);
  // 2,002 static items (town, ground, road) in one batch per 128 m cell of
  // the town, plus the ground's and the road's. (The null renderer does not
  // cull: its draw calls are an upper bound; bench_render reports the GL ones.)
  EXPECT_LE(s.staticBatches, 20);
  auto* map = SceneObject::FindObjectOfType<RawImage>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->texture, null->TextureId(f.cameras[0].target)) << "the RawImage shows the minimap camera's texture";

  Engine::Reset();
  rs.SetRenderer(nullptr);
}
