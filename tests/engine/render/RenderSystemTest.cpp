#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace eng;

namespace {
struct Fresh {
  Fresh() { Engine::Reset(); }
  ~Fresh() { Engine::Reset(); }
};
}  // namespace

TEST(RenderSystem, GathersWhatIsActiveInDepthOrder) {
  Fresh f;
  RenderSystem& rs = RenderSystem::Instance();
  rs.SetDrawableSize({1280, 720});
  auto* minimap = SceneObject::Create("map")->AddComponent<Camera>();
  minimap->depth = 5;
  minimap->targetTexture = std::make_shared<RenderTexture>(256, 256);
  SceneObject::Create("main")->AddComponent<Camera>()->depth = -1;
  SceneObject::Create("sun")->AddComponent<Light>();
  SceneObject* box = SceneObject::Create("box");
  box->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
  SceneObject* hidden = SceneObject::Create("hidden");
  hidden->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
  hidden->SetActive(false);
  auto* line = SceneObject::Create("route")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {0, 0, -10}};
  rs.Draw();
  const RenderFrame& fr = rs.lastFrame();
  ASSERT_EQ(fr.cameras.size(), 2u);
  EXPECT_EQ(fr.cameras[0].target, 0u);       // the main camera first (lower depth)
  EXPECT_NE(fr.cameras[1].target, 0u);       // then the minimap into its texture
  EXPECT_EQ(fr.items.size(), 1u);
  EXPECT_EQ(fr.lines.size(), 1u);
  hidden->SetActive(true);
  SceneObject::Destroy(box);
  Engine::RunFrame(1.f / 60.f);
  rs.Draw();
  EXPECT_EQ(rs.lastFrame().items.size(), 1u);  // the box is gone, the other one shows
}

TEST(Camera, WorldToScreenPointMatchesTheView) {
  Fresh f;
  Camera::screenSize = {1000, 500};
  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, 10});  // looks down -Z at the origin
  const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 500.f, 0.01f);
  EXPECT_NEAR(centre.y, 250.f, 0.01f);
  EXPECT_NEAR(centre.z, 10.f, 1e-3f);
  const glm::vec3 right = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(right.x, 500.f);  // +X is screen right
  EXPECT_LT(right.y, 250.f);  // +Y is screen up (smaller pixel row)
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, 20}).z, 0.f);  // behind
  const glm::vec3 dir = cam->ScreenToWorldDirection({500, 250});
  EXPECT_NEAR(glm::distance(dir, glm::vec3(0, 0, -1)), 0.f, 1e-3f);
}

TEST(ParticleSystem, BurstFallsAndExpires) {
  Fresh f;
  auto* ps = SceneObject::Create("confetti")->AddComponent<ParticleSystem>();
  ps->lifetime = 0.5f;
  Engine::RunFrame(1.f / 60.f);
  ps->Play();
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
  for (int i = 0; i < 40; ++i) Engine::RunFrame(1.f / 60.f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(RenderSystem, ClonedRendererDrawsBesideItsOriginal) {
  Fresh f;
  RenderSystem& rs = RenderSystem::Instance();
  SceneObject* car = SceneObject::Create("car");
  car->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
  Engine::RunFrame(1.f / 60.f);
  SceneObject* copy = SceneObject::Instantiate(*car);
  Engine::RunFrame(1.f / 60.f);
  rs.Draw();
  EXPECT_EQ(rs.lastFrame().items.size(), 2u);
  SceneObject::Destroy(copy);
  Engine::RunFrame(1.f / 60.f);
  rs.Draw();
  EXPECT_EQ(rs.lastFrame().items.size(), 1u) << "removing the copy keeps the original";
}

// Meshes and render textures belong to one renderer: freed with their owner
// while it lives, uploaded again when the renderer is replaced, never handed
// to a renderer that has gone.
TEST(RenderSystem, GpuResourcesFollowTheirRenderer) {
  Fresh f;
  RenderSystem& rs = RenderSystem::Instance();
  auto first = std::make_unique<NullRenderer>();
  NullRenderer* r1 = first.get();
  rs.SetRenderer(std::move(first));
  auto mesh = std::make_shared<Mesh>(MeshFactory::Box(), "crate");
  auto rt = std::make_shared<RenderTexture>(64, 64);
  EXPECT_NE(rt->textureId(), 0u);
  mesh->HandleFor(*r1);
  EXPECT_EQ(r1->MeshCount(), 1u);
  EXPECT_EQ(r1->RenderTextureCount(), 1u);
  mesh.reset();
  rt.reset();
  EXPECT_EQ(r1->MeshCount(), 0u);
  EXPECT_EQ(r1->RenderTextureCount(), 0u);

  mesh = std::make_shared<Mesh>(MeshFactory::Box(), "crate");
  mesh->HandleFor(rs.renderer());
  auto second = std::make_unique<NullRenderer>();
  NullRenderer* r2 = second.get();
  rs.SetRenderer(std::move(second));  // r1 is destroyed here
  EXPECT_NE(mesh->HandleFor(*r2), 0u);
  EXPECT_EQ(r2->MeshCount(), 1u);
  mesh.reset();  // must not reach the dead r1
  EXPECT_EQ(r2->MeshCount(), 0u);
  rs.SetRenderer(nullptr);
}

// Both apps start through AppSetup: the render system is in the frame loop
// exactly once (headless it draws through the null renderer), and leaves it
// at the end of the run.
TEST(RenderSystem, JoinsTheFrameLoopOnceThroughAppSetup) {
  Fresh f;
  const std::string dir = std::filesystem::temp_directory_path() / ("render-appsetup-" + std::to_string(::getpid()));
  auto count = [] {
    return std::count(Engine::Systems().begin(), Engine::Systems().end(), &RenderSystem::Instance());
  };
  AppSetup::Start(AppOptions{}, dir, true);
  EXPECT_EQ(count(), 1);
  AppSetup::Shutdown();
  EXPECT_EQ(count(), 0);
  std::filesystem::remove_all(dir);
}
