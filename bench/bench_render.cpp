// Frame time of a town of 2,000 boxes at 1280x720 in a real window (under
// Xvfb: Mesa llvmpipe), beside a bare clear-and-swap frame on the same
// machine, so the figures read as a ratio. Counters: draw calls per frame
// (budget 50) and frames per second (target 60).
// The engine's drawing test scene ("EngineTestRender": the town, a car,
// route, confetti, a minimap camera, a canvas) runs through the full engine
// path (Engine::RunFrame: scene components gathered into a frame by the
// render system, then drawn), beside the very frame it gathered drawn
// straight through the renderer: the difference is the engine's own cost.
// Without a display it says so and exits 0. Knobs for comparisons:
// BENCH_NO_SHADOWS=1, BENCH_SHADOW_MAP=<size>; LP_NUM_THREADS=2 makes llvmpipe
// use two cores like a small CI machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/testscenes/RenderTestScene.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ImGuiUiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/GameModules.h"

using namespace eng;

namespace {

struct Bench {
  SdlWindow window;
  GlesRenderer* renderer = nullptr;  // owned by the render system
  ImGuiUiRenderer* uiRenderer = nullptr;
  int uiOverlay = 0;
  glm::ivec2 size{0};
  RenderFrame town;       // static town, a few moving cars
  RenderFrame bare;       // one camera, nothing to draw
};
Bench* g = nullptr;

void BuildTown(Bench& b) {
  MeshHandle box = b.renderer->UploadMesh(MeshFactory::Box());
  MeshHandle ground = b.renderer->UploadMesh(MeshFactory::Plane(800, 800));
  MeshHandle car = b.renderer->UploadMesh(MeshFactory::RoundedBox({1.8f, 1.2f, 4.0f}, 0.2f, 2));
  RenderFrame& f = b.town;
  DrawItem g0;
  g0.mesh = ground;
  g0.color = {0.45f, 0.62f, 0.30f, 1};
  g0.isStatic = true;
  g0.castsShadow = false;
  f.items.push_back(g0);
  uint32_t seed = 12345;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 2000; ++i) {
    int gx = i % 40, gz = i / 40;
    glm::vec3 s(3 + 4 * rnd(), 2 + 8 * rnd(), 3 + 4 * rnd());
    glm::vec3 p((gx - 20) * 9.0f + (gx >= 20 ? 6.0f : 0.0f), s.y * 0.5f, (gz - 45) * 9.0f);
    DrawItem d;
    d.mesh = box;
    d.model = glm::scale(glm::translate(glm::mat4(1), p), s);
    d.color = {0.6f + 0.4f * rnd(), 0.5f + 0.4f * rnd(), 0.4f + 0.4f * rnd(), 1};
    d.isStatic = true;
    f.items.push_back(d);
  }
  for (int i = 0; i < 12; ++i) {
    DrawItem d;
    d.mesh = car;
    d.model = glm::translate(glm::mat4(1), glm::vec3(i % 2 ? 1.5f : -1.5f, 0.6f, -i * 12.0f));
    d.color = {0.8f, 0.2f, 0.15f, 1};
    f.items.push_back(d);
  }
  float aspect = static_cast<float>(b.size.x) / static_cast<float>(b.size.y);
  f.cameras.push_back(RenderCamera::Perspective({0, 6, 14}, {0, 2, -30}, glm::radians(60.0f), aspect, 0.3f, 600));
  b.bare.cameras = f.cameras;
  b.bare.sun.shadows = false;
  if (std::getenv("BENCH_NO_SHADOWS")) f.sun.shadows = false;
}

void Counters(benchmark::State& state) {
  const RenderStats& s = g->renderer->Stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_calls"] = s.shadowDrawCalls;
  state.counters["cameras"] = s.cameras;
  state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Every benchmark draws its frame once untimed first: switching frames rebuilds
// the static batches.
void Frame(benchmark::State& state, RenderFrame& frame, bool moveCars) {
  g->renderer->Render(frame, g->size);
  for (auto _ : state) {
    if (moveCars)
      for (size_t i = frame.items.size() - 12; i < frame.items.size(); ++i) frame.items[i].model[3].z -= 0.1f;
    g->renderer->Render(frame, g->size);
    g->window.SwapBuffers();
  }
  Counters(state);
}

// The test scene through Engine::RunFrame (UI layout, gather, draw, the UI
// drawn over it) and a swap.
void BM_EngineTestScene(benchmark::State& state) {
  Engine::RunFrame(1.f / 60.f);
  for (auto _ : state) {
    Engine::RunFrame(1.f / 60.f);
    g->window.SwapBuffers();
  }
  Counters(state);
}

// The same without the canvas: the difference is the UI's drawing.
void BM_EngineTestSceneNoUi(benchmark::State& state) {
  RenderSystem::Instance().RemoveOverlay(g->uiOverlay);
  Engine::RunFrame(1.f / 60.f);
  for (auto _ : state) {
    Engine::RunFrame(1.f / 60.f);
    g->window.SwapBuffers();
  }
  Counters(state);
  if (g->uiRenderer) g->uiOverlay = RenderSystem::Instance().AddOverlay([r = g->uiRenderer] { r->Render(); });
}

// The frame the engine gathered for the test scene, drawn directly (no UI).
void BM_EngineTestSceneFrameOnly(benchmark::State& state) {
  const RenderFrame frame = RenderSystem::Instance().lastFrame();
  g->renderer->Render(frame, g->size);
  for (auto _ : state) {
    g->renderer->Render(frame, g->size);
    g->window.SwapBuffers();
  }
  Counters(state);
}

void BM_BareClearAndSwap(benchmark::State& state) { Frame(state, g->bare, false); }
void BM_Town2000Boxes(benchmark::State& state) { Frame(state, g->town, true); }
// The lit, shadowed ground filling most of the window: the cost of shading
// the pixels once, with no geometry to speak of.
void BM_LitGroundOnly(benchmark::State& state) {
  RenderFrame f = g->town;
  f.items.resize(1);
  Frame(state, f, false);
}

// Keeps each run's milliseconds per frame and draw calls for the summary lines.
class Collect : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double ms = 0.0;
    double drawCalls = 0.0;
    double shadowCalls = 0.0;
  };
  std::map<std::string, Figures> runs;
  void ReportRuns(const std::vector<Run>& list) override {
    for (const auto& r : list) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      Figures& f = runs[r.run_name.function_name];
      f.ms = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e3;
      if (auto c = r.counters.find("draw_calls"); c != r.counters.end()) f.drawCalls = c->second.value;
      if (auto c = r.counters.find("shadow_calls"); c != r.counters.end()) f.shadowCalls = c->second.value;
    }
    ConsoleReporter::ReportRuns(list);
  }
};

// One line per figure for bench/run.
void PrintResults(const Collect& c) {
  const struct {
    const char* bench;
    const char* key;
  } rows[] = {{"BM_BareClearAndSwap", "render_bare"},          {"BM_LitGroundOnly", "render_ground"},
              {"BM_Town2000Boxes", "render_town"},             {"BM_EngineTestScene", "render_engine_scene"},
              {"BM_EngineTestSceneNoUi", "render_engine_no_ui"}, {"BM_EngineTestSceneFrameOnly", "render_engine_frame_only"}};
  std::printf("\n");
  for (const auto& row : rows) {
    auto it = c.runs.find(row.bench);
    if (it == c.runs.end()) continue;
    std::printf("RESULT %s=%.2f ms\n", row.key, it->second.ms);
    std::printf("RESULT %s_draw_calls=%.0f calls\n", row.key, it->second.drawCalls);
    std::printf("RESULT %s_shadow_calls=%.0f calls\n", row.key, it->second.shadowCalls);
  }
}

}  // namespace

BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitGroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Town2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineTestScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineTestSceneNoUi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineTestSceneFrameOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  game::RegisterGame();
  benchmark::Initialize(&argc, argv);
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    std::printf("bench_render: no display, nothing measured (run it under "
                "xvfb-run -a -s \"-screen 0 1280x720x24\")\n");
    return 0;
  }
  Bench b;
  SdlWindow::Settings ws;
  ws.vsync = false;  // measure the work, not the display's refresh
  if (!b.window.Open(ws)) {
    std::printf("bench_render: no display, nothing measured (run it under "
                "xvfb-run -a -s \"-screen 0 1280x720x24\")\n");
    return 0;
  }
  GlesRenderer::Settings rs;
  if (const char* sm = std::getenv("BENCH_SHADOW_MAP")) rs.shadowMapSize = std::atoi(sm);
  auto renderer = std::make_unique<GlesRenderer>(rs);
  if (!renderer->Initialise()) {
    std::printf("bench_render: the GL renderer did not start, nothing measured\n");
    return 0;
  }
  b.renderer = renderer.get();
  RenderSystem::Instance().SetRenderer(std::move(renderer));
  b.size = b.window.DrawableSize();
  BuildTown(b);
  // The test scene, live, for the engine-path benchmarks, with its canvas
  // drawn as the window draws it.
  RenderSystem::Instance().SetDrawableSize(b.size);
  auto ui = std::make_unique<UiSystem>();
  auto uiRenderer = std::make_unique<ImGuiUiRenderer>(*ui);
  Engine::AddSystem(ui.get());
  Engine::AddSystem(&RenderSystem::Instance());
  if (uiRenderer->Init()) {
    uiRenderer->SetViewport(b.size, b.size);
    b.uiRenderer = uiRenderer.get();
    b.uiOverlay = RenderSystem::Instance().AddOverlay([r = b.uiRenderer] { r->Render(); });
  }
  RenderTestScene::Register();
  SceneManager::LoadScene(RenderTestScene::kName);
  Engine::RunFrame(1.f / 60.f);  // builds the scene
  Engine::RunFrame(1.f / 60.f);  // draws it once: static batches made
  g = &b;
  Collect report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  PrintResults(report);
  g = nullptr;
  Engine::Reset();  // the scene's meshes go while the GL renderer lives
  uiRenderer.reset();
  Engine::RemoveSystem(ui.get());
  Engine::RemoveSystem(&RenderSystem::Instance());
  RenderSystem::Instance().SetRenderer(nullptr);
  return 0;
}
