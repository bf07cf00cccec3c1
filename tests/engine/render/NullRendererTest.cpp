/*
 * Checks NullRenderer through its statistics: the tests fill a RenderFrame with items, cameras,
 * lines or particles, render it and compare the counters with numbers worked out from the input.
 * The fixture gives every test a renderer holding two meshes and a frame with one camera, so a
 * test only adds what it is about. One test compares a long-used renderer with a new one instead,
 * which covers state kept between frames. Bad handles and meshes are followed through return
 * values and the captured engine log.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NullRenderer.h"

namespace eng {
namespace {

class NullRendererTest : public ::testing::Test {
 protected:
  // The captured log outlives a single test, so it is emptied first; the test that counts mentions
  // of an unknown handle relies on starting from nothing.
  void SetUp() override {
    Debug::ClearCaptured();
    // The upload order matters: AFrameCountsTheSameWhateverCameBefore uploads the same two meshes
    // in the same order to a second renderer, so that the handles stored in the frame's items name
    // the same meshes there.
    box = r.UploadMesh(MeshFactory::Box());
    car = r.UploadMesh(MeshFactory::RoundedBox({2, 1, 4}, 0.2f));
    frame.cameras.push_back(RenderCamera::Perspective({0, 20, 40}, {0, 0, 0}, 1.0f, 16.f / 9, 0.3f, 500));
  }
  // Places an item by translation alone; every field not set here keeps its DrawItem default, and
  // tests change single fields afterwards.
  DrawItem Item(MeshHandle mesh, glm::vec3 pos, bool isStatic) {
    DrawItem d;
    d.mesh = mesh;
    d.model = glm::translate(glm::mat4(1), pos);
    d.isStatic = isStatic;
    return d;
  }
  NullRenderer r;
  MeshHandle box = 0, car = 0;
  RenderFrame frame;
};

TEST_F(NullRendererTest, TownOfTwoThousandBoxesFitsTheDrawCallBudget) {
  // A grid of 50 columns and 40 rows, 8 units apart: x runs from -200 to 192 and z from -160 to
  // 152.
  for (int i = 0; i < 2000; ++i)
    frame.items.push_back(Item(box, {(i % 50) * 8.0f - 200, 0, (i / 50) * 8.0f - 160}, true));
  for (int i = 0; i < 30; ++i) frame.items.push_back(Item(car, {i * 3.0f, 0, 5}, false));
  r.Render(frame, {1280, 720});
  const RenderStats& s = r.Stats();
  EXPECT_EQ(s.staticItems, 2000);
  EXPECT_EQ(s.itemsDrawn, 2030);
  EXPECT_EQ(s.cameras, 1);
  // Cars: one instanced call in the camera pass and one in the shadow pass.
  EXPECT_EQ(s.drawCalls, 2 * s.staticBatches + 2);
  // The shadow pass costs one call per static batch plus one for the instanced cars, which is half
  // of the total above.
  EXPECT_EQ(s.shadowDrawCalls, s.staticBatches + 1);
  // With 2 * batches + 2 calls in all, a budget of 50 leaves room for at most 24 static batches.
  EXPECT_LE(s.drawCalls, 50);
  // Each item's triangles count once, 12 for a box, although the items are also drawn into the
  // shadow pass.
  EXPECT_EQ(s.triangles, 2000 * 12 + 30 * static_cast<int64_t>(MeshFactory::RoundedBox({2, 1, 4}, 0.2f).TriangleCount()));
  EXPECT_EQ(s.frameCount, 1);
}

TEST_F(NullRendererTest, CamerasMasksAndTargets) {
  DrawItem ui = Item(box, {0, 0, 0}, false);
  ui.layer = 5;
  frame.items = {Item(box, {0, 0, 0}, false), ui};
  // Without shadows the draw call total holds the camera passes and the image only, which keeps
  // the sum below easy to follow.
  frame.sun.shadows = false;
  RenderTextureHandle minimap = r.CreateRenderTexture(256, 256);
  ASSERT_NE(minimap, 0u);

  RenderCamera top = frame.cameras[0];
  top.target = minimap;
  // Clears bit 5 and leaves the others set, so this camera sees every layer except the one the ui
  // item is on.
  top.cullingMask = ~(1u << 5);
  frame.cameras.push_back(top);
  RenderCamera lost = frame.cameras[0];
  lost.target = 999;  // a texture that does not exist: the camera is skipped
  frame.cameras.push_back(lost);
  frame.images.push_back({minimap, {0.75f, 0.75f, 0.25f, 0.25f}, glm::vec4(1)});

  r.Render(frame, {1280, 720});
  EXPECT_EQ(r.Stats().cameras, 2);
  EXPECT_EQ(r.Stats().itemsDrawn, 3);  // both in the main view, the layer-5 one hidden from the minimap
  EXPECT_EQ(r.Stats().drawCalls, 1 + 1 + 1);  // one instanced call per camera, plus the image
  EXPECT_EQ(r.Stats().shadowDrawCalls, 0);

  EXPECT_NE(r.TextureId(minimap), 0u);
  EXPECT_EQ(r.RenderTextureSize(minimap), glm::ivec2(256, 256));
  r.DestroyRenderTexture(minimap);
  EXPECT_EQ(r.TextureId(minimap), 0u);
  // A texture with a zero side is refused, and the refusal shows as handle 0.
  EXPECT_EQ(r.CreateRenderTexture(0, 64), 0u);
}

TEST_F(NullRendererTest, LinesParticlesAndBlendedItems) {
  DrawItem glass = Item(box, {0, 1, 0}, true);
  glass.color.a = 0.4f;  // static but blended: drawn on its own
  frame.items = {glass, Item(box, {3, 0, 0}, false), Item(box, {6, 0, 0}, false)};
  frame.sun.shadows = false;
  // Three points make two segments but still one ribbon and one draw call.
  frame.lines.push_back({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 0.6f, {0.2f, 0.6f, 1, 1}, {0, 1, 0}, 0});
  frame.lines.push_back({{{0, 0, 0}}, 0.6f, glm::vec4(1), {0, 1, 0}, 0});  // one point: nothing to draw
  ParticleBatch confetti;
  confetti.positions.assign(120, glm::vec3(0, 2, 0));
  // A single size serves all 120 positions; the batch does not need one size per particle.
  confetti.sizes = {0.1f};
  frame.particles.push_back(confetti);

  r.Render(frame, {1280, 720});
  EXPECT_EQ(r.Stats().staticItems, 0);
  EXPECT_EQ(r.Stats().lineRibbons, 1);
  EXPECT_EQ(r.Stats().particles, 120);
  EXPECT_EQ(r.Stats().drawCalls, 1 /*glass*/ + 1 /*two boxes, instanced*/ + 1 /*line*/ + 1 /*confetti*/);
}

// The static batches are kept from frame to frame while the static items stay
// the same: every frame must count as it would with nothing kept.
TEST_F(NullRendererTest, AFrameCountsTheSameWhateverCameBefore) {
  // Renders the current frame on the long-lived renderer and on a new one, then compares the
  // counters. The frame is captured by reference, so each call sees the edits made since the last
  // one.
  auto sameAsFresh = [&](const char* step) {
    SCOPED_TRACE(step);
    r.Render(frame, {1280, 720});
    NullRenderer fresh;
    fresh.UploadMesh(MeshFactory::Box());
    fresh.UploadMesh(MeshFactory::RoundedBox({2, 1, 4}, 0.2f));
    // Once the car mesh is destroyed in r, its count drops below two and the new renderer must
    // lose it as well. The handle from r can be used because both renderers uploaded in the same
    // order.
    if (r.MeshCount() < 2) fresh.DestroyMesh(car);
    fresh.Render(frame, {1280, 720});
    // frameCount is left out of the comparison, since r has rendered more frames than the new
    // renderer.
    const RenderStats &a = r.Stats(), &b = fresh.Stats();
    EXPECT_EQ(a.staticBatches, b.staticBatches);
    EXPECT_EQ(a.staticItems, b.staticItems);
    EXPECT_EQ(a.drawCalls, b.drawCalls);
    EXPECT_EQ(a.shadowDrawCalls, b.shadowDrawCalls);
    EXPECT_EQ(a.itemsDrawn, b.itemsDrawn);
    EXPECT_EQ(a.triangles, b.triangles);
  };
  // Every third item, starting with the first, is a car; the rest are boxes. They stand 9 units
  // apart on a 20 by 20 grid.
  for (int i = 0; i < 400; ++i) frame.items.push_back(Item(i % 3 ? box : car, {(i % 20) * 9.0f - 90, 0, (i / 20) * 9.0f - 90}, true));
  sameAsFresh("first frame");
  sameAsFresh("the same again");
  frame.items[5].model = glm::translate(glm::mat4(1), {400, 0, 400});  // into a cell of its own
  sameAsFresh("one moved away");
  frame.items[6].layer = 7;
  frame.items[7].emissive = {1, 0.5f, 0};
  frame.items[8].castsShadow = false;
  sameAsFresh("layer, glow and shadow changed");
  // Item 1 is a box and item 300 a car, so the swap really changes the order of meshes in the
  // list.
  std::swap(frame.items[1], frame.items[300]);
  sameAsFresh("same items, other order");
  frame.items.pop_back();
  sameAsFresh("one gone");
  r.DestroyMesh(car);  // its items are no longer known
  sameAsFresh("a mesh destroyed");
  frame.items.clear();
  sameAsFresh("nothing static");
}

TEST_F(NullRendererTest, BadInputIsReportedOnceAndSkipped) {
  // The unknown handle appears on a dynamic and on a static item, so both paths have to skip it.
  // Two frames meet it four times, yet it may be logged once only.
  frame.items = {Item(77, {0, 0, 0}, false), Item(77, {1, 0, 0}, true), Item(box, {0, 0, 0}, false)};
  r.Render(frame, {1280, 720});
  r.Render(frame, {1280, 720});
  int mentions = 0;
  for (const std::string& line : Debug::EngineLines())
    if (line.find("unknown mesh handle 77") != std::string::npos) ++mentions;
  EXPECT_EQ(mentions, 1);
  // The item count covers the last frame alone, while frameCount on the next line adds up over
  // both.
  EXPECT_EQ(r.Stats().itemsDrawn, 1);
  EXPECT_EQ(r.Stats().frameCount, 2);

  MeshData broken = MeshFactory::Box();
  broken.indices[0] = 1000;
  EXPECT_EQ(r.UploadMesh(broken), 0u);
  EXPECT_TRUE(Debug::EngineLogContains("mesh upload refused"));
  EXPECT_FALSE(r.UpdateMesh(box, broken));
  r.DestroyMesh(box);
  // Here the mesh data is valid and the handle is not: updating a destroyed mesh must fail rather
  // than bring it back.
  EXPECT_FALSE(r.UpdateMesh(box, MeshFactory::Box()));
}

}  // namespace
}  // namespace eng
