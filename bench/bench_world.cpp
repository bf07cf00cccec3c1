// The world test scene scaled up (30 traffic cars, 60 pedestrians besides the
// yard's walkers), headless, through the whole frame (physics with the
// traffic's kinematic bodies and stop volumes, the route line recomputed on
// the navigation mesh every physics step, the followers, UI layout, gather
// for the null renderer). Side by side in one run: the same scene with the
// followers' logic switched off, and with the route line off as well, so the
// figures read as ratios that hold on a noisy machine. Plain lines out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "game/world/GpsHandler.h"
#include "game/world/Movement.h"
#include "game/world/RotateTyre.h"
#include "game/world/WorldTestController.h"
#include "game/world/WorldTestScene.h"
#include "game/GameModules.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerRound = 300;  // 5 s of play
constexpr int kRounds = 7;
constexpr const char* kScene = "WorldBench";

void Frame() {
  eng::Input::BeginFrame();
  eng::Engine::RunFrame(kFrame);
}

// Median milliseconds per frame over `kFramesPerRound` frames.
double MsPerFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFramesPerRound; ++i) Frame();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / kFramesPerRound;
}

template <class T>
void SetAll(bool on) {
  for (T* c : eng::SceneObject::FindObjectsOfType<T>(true)) c->SetEnabled(on);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  game::RegisterGame();
  eng::SceneManager::Register(kScene, [](eng::Scene& s) { game::WorldTestScene::Build(s, {30, 60}); });

  eng::AppOptions options;
  options.headless = true;
  options.seed = 1;
  const std::string dir = (std::filesystem::temp_directory_path() / "usedcars-bench-world").string();
  std::filesystem::remove_all(dir);
  if (!eng::AppSetup::Start(options, dir, true)) {
    std::fprintf(stderr, "bench_world: set-up failed\n");
    return 1;
  }
  eng::SceneManager::LoadScene(kScene);
  Frame();
  for (int i = 0; i < 120; ++i) Frame();  // settle: starts, the player's car lands

  // The route line aims at the goal with the longest route of the scene.
  const int movers = static_cast<int>(eng::SceneObject::FindObjectsOfType<game::Movement>().size());
  auto* gps = eng::SceneObject::FindObjectOfType<game::GpsHandler>();
  if (auto* scene = eng::SceneObject::FindObjectOfType<game::WorldTestController>(); scene && gps && gps->From) {
    std::size_t longest = 0;
    std::vector<glm::vec3> route;
    for (const auto& goal : scene->goals)
      if (goal && eng::NavMesh::CalculatePath(gps->From->position(), goal->position(), route) && route.size() > longest) {
        longest = route.size();
        gps->Target = goal;
      }
  }
  for (int i = 0; i < 5; ++i) Frame();
  const int corners = gps ? static_cast<int>(gps->points.size()) : 0;

  // Rounds alternate, so drift of the machine hits all three alike.
  std::vector<double> full, noFollowers, bare;
  for (int r = 0; r < kRounds; ++r) {
    SetAll<game::Movement>(true);
    SetAll<game::RotateTyre>(true);
    SetAll<game::GpsHandler>(true);
    full.push_back(MsPerFrame());
    SetAll<game::Movement>(false);
    SetAll<game::RotateTyre>(false);
    noFollowers.push_back(MsPerFrame());
    SetAll<game::GpsHandler>(false);
    bare.push_back(MsPerFrame());
  }

  // The route query alone, as GpsHandler makes it each physics step.
  double queryUs = 0.0;
  if (gps && gps->From && gps->Target) {
    std::vector<glm::vec3> corners;
    const glm::vec3 from = gps->From->position(), to = gps->Target->position();
    constexpr int kQueries = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kQueries; ++i) eng::NavMesh::CalculatePath(from, to, corners);
    const auto t1 = std::chrono::steady_clock::now();
    queryUs = std::chrono::duration<double, std::micro>(t1 - t0).count() / kQueries;
  }

  const double a = Median(full), b = Median(noFollowers), c = Median(bare);
  std::printf("world scene: %d followers moving (30 traffic cars, %d pedestrians), route of %d corners\n", movers,
              movers - 30, corners);
  std::printf("frame, everything on:            %.3f ms (target <= 1 ms)\n", a);
  std::printf("frame, followers off:            %.3f ms\n", b);
  std::printf("frame, followers and route off:  %.3f ms\n", c);
  std::printf("ratio everything on / followers off:  %.2f\n", b > 0 ? a / b : 0.0);
  std::printf("followers' cost per frame:       %.3f ms\n", a - b);
  std::printf("route line per frame:            %.3f ms (one query: %.1f us, %.2f physics steps a frame)\n", b - c,
              queryUs, kFrame / 0.02f);
  // One line per figure for bench/run.
  std::printf("RESULT world_frame=%.3f ms\n", a);
  std::printf("RESULT world_frame_no_followers=%.3f ms\n", b);
  std::printf("RESULT world_frame_bare=%.3f ms\n", c);
  eng::AppSetup::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
