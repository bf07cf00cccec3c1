// The ride town, headless: the day scene's asynchronous load from an empty
// scene (the town with its passenger points, the garage's vehicles, the
// navigation bake of the larger town, traffic and pedestrians, and the
// controller's start with the first pickup chosen), cold and warm; then the
// frame while the car drives to the pickup along the route line and the
// passenger walks to its door (physics with the traffic, the pedestrians'
// walks, the route line, the minimap camera's follow, the goal line, the
// UI layout, gather for the null renderer), mean and p99. Plain lines out,
// `RESULT` lines for bench/run.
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
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/rides/Manager.h"
#include "game/rides/RideAutopilot.h"
#include "game/rides/RideScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEmpty = "BenchEmpty";
constexpr int kWarmLoads = 3;
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 600;  // ten seconds of driving

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Frame() {
  const auto t0 = Clock::now();
  eng::Input::BeginFrame();
  eng::Engine::RunFrame(kFrame);
  return Ms(t0, Clock::now());
}

double Mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

// From the empty scene until the controller has started the ride.
double LoadRide() {
  eng::SceneManager::LoadScene(kEmpty);
  Frame();
  Frame();
  game::GameConstants::GameStartFromHome = true;
  const auto t0 = Clock::now();
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(game::RideScenes::kDay);
  while (op && !op->isDone() && Ms(t0, Clock::now()) < 20000.0) Frame();
  Frame();  // the controller's Start: the car placed, the first pickup chosen
  return game::Manager::Instance ? Ms(t0, Clock::now()) : -1.0;
}

}  // namespace

int main() {
  eng::SceneManager::Register(kEmpty, [](eng::Scene& s) { s.CreateObject("Camera")->AddComponent<eng::Camera>(); });
  eng::AppOptions options;
  options.headless = true;
  options.seed = 1;
  const std::string dir = (std::filesystem::temp_directory_path() / "usedcars-bench-rides").string();
  std::filesystem::remove_all(dir);
  if (!eng::AppSetup::Start(options, dir, true)) {
    std::fprintf(stderr, "bench_rides: set-up failed\n");
    return 1;
  }
  // A player past the intro and the five starter rides: each load starts at the wheel.
  eng::PersistentStore& store = eng::PersistentStore::Instance();
  store.SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
  store.SetInt(game::PlayerPrefsHandler::CompletedRides, 6);
  store.SetInt(game::PlayerPrefsHandler::FirstFiveRidesCount, 5);
  eng::SceneManager::SetDeterministicLoads(false);
  const double cold = LoadRide();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadRide());
  if (cold < 0.0 || !game::Manager::Instance) {
    std::fprintf(stderr, "bench_rides: the ride scene did not load\n");
    return 1;
  }

  std::vector<double> frames;
  int boardings = 0;
  for (int r = 0; r < kRounds; ++r) {
    LoadRide();
    game::Manager* m = game::Manager::Instance.get();
    if (!m) break;
    m->GetControlsBack();  // the engine-start button
    game::RideAutopilot::SwitchOn(true);
    bool stopped = false;
    for (int i = 0; i < kFramesPerRound; ++i) {
      frames.push_back(Frame());
      const eng::CarController* car = m->vehicleController.get();
      if (car && !car->canControl && !stopped) stopped = true, ++boardings;
    }
  }
  const double mean = Mean(frames), p99 = Percentile(frames, 0.99), warmMs = Median(warm);
  std::printf("ride scene load (async, from an empty scene, nav bake, first pickup chosen): %.1f ms cold, %.1f ms warm "
              "(target <= 300 ms)\n", cold, warmMs);
  std::printf("ride frame, driving to the pickup with traffic and pedestrians (%d of %d rounds reached a boarding): "
              "mean %.3f ms, p99 %.3f ms (target: mean <= 0.5 ms)\n", boardings, kRounds, mean, p99);
  std::printf("RESULT rides_load_cold=%.1f ms\n", cold);
  std::printf("RESULT rides_load_warm=%.1f ms\n", warmMs);
  std::printf("RESULT rides_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT rides_frame_p99=%.3f ms\n", p99);
  eng::AppSetup::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
