// The parking lot, headless: its asynchronous load from an empty scene (the
// yard, the roster's cars, the nav-mesh bake and the layout draw of the
// controller's start), cold and warm, then the frame with the car rolling
// down the aisle (physics with the parked cars and obstacles, the route line,
// the speed read-out, UI layout, gather for the null renderer). Plain lines
// out, `RESULT` lines for bench/run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CarController.h"
#include "game/core/SceneNames.h"
#include "game/parking/ParkingManager.h"
#include "game/GameModules.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEmpty = "BenchEmpty";
constexpr int kWarmLoads = 3;
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 120;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Frame() {
  const auto t0 = Clock::now();
  eng::Input::BeginFrame();
  eng::Engine::RunFrame(kFrame);
  return Ms(t0, Clock::now());
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// From the empty scene until the lot's controller has drawn its layout.
double LoadLot() {
  eng::SceneManager::LoadScene(kEmpty);
  Frame();
  Frame();
  const auto t0 = Clock::now();
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(game::SceneNames::kParking);
  while (op && !op->isDone() && Ms(t0, Clock::now()) < 20000.0) Frame();
  Frame();  // the controller's Start: the layout draw
  return game::ParkingManager::Instance ? Ms(t0, Clock::now()) : -1.0;
}

}  // namespace

int main() {
  game::RegisterGame();
  eng::SceneManager::Register(kEmpty, [](eng::Scene& s) { s.CreateObject("Camera")->AddComponent<eng::Camera>(); });
  eng::AppOptions options;
  options.headless = true;
  options.seed = 1;
  const std::string dir = (std::filesystem::temp_directory_path() / "usedcars-bench-parking").string();
  std::filesystem::remove_all(dir);
  if (!eng::AppSetup::Start(options, dir, true)) {
    std::fprintf(stderr, "bench_parking: set-up failed\n");
    return 1;
  }
  eng::SceneManager::SetDeterministicLoads(false);
  const double cold = LoadLot();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadLot());
  if (cold < 0.0 || !game::ParkingManager::Instance) {
    std::fprintf(stderr, "bench_parking: the lot did not load\n");
    return 1;
  }

  // The car creeps along, as on the approach to a bay; each round starts it
  // again from a fresh pose so it never ends against a wall.
  std::vector<double> frames;
  for (int r = 0; r < kRounds; ++r) {
    LoadLot();
    game::ParkingManager* m = game::ParkingManager::Instance.get();
    eng::CarController* car = m ? m->vehicle() : nullptr;
    for (int i = 0; i < 30; ++i) Frame();  // settle on the wheels
    double sum = 0.0;
    for (int i = 0; i < kFramesPerRound; ++i) {
      if (car) {
        car->throttleInput = 0.25f;
        car->steerInput = 0.f;
      }
      sum += Frame();
    }
    frames.push_back(sum / kFramesPerRound);
  }
  const double frame = Median(frames), warmMs = Median(warm);
  std::printf("parking lot load (async, from an empty scene, layout drawn): %.1f ms cold, %.1f ms warm (target <= 200 ms)\n",
              cold, warmMs);
  std::printf("parking lot frame, the car rolling: %.3f ms (target <= 0.3 ms)\n", frame);
  std::printf("RESULT parking_load_cold=%.1f ms\n", cold);
  std::printf("RESULT parking_load_warm=%.1f ms\n", warmMs);
  std::printf("RESULT parking_frame=%.3f ms\n", frame);
  eng::AppSetup::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
