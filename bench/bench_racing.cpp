// The sprint ("CarSaleRacing") headless, through the whole frame, as the game
// runs it: the course with its barriers, crowd and outskirts, the three
// computer drivers racing and the player's car driven along the racing line
// (four cars on the course). Two figures:
//  - the frame: mean and p99 over the race's opening minute, beside an empty
//    scene's frame (the engine's floor);
//  - the asynchronous load from another scene until the operation is done,
//    wall time, cold (first load in the process) and warm.
// Plain lines out, and `RESULT key=value unit` lines for bench/run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "game/core/SceneNames.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RaceDriver.h"
#include "game/racing/RacingData.h"
#include "game/racing/RacingManager.h"
#include "game/GameModules.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEmpty = "BenchEmpty";
constexpr int kRaceFrames = 3600;
constexpr int kWarmLoads = 3;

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

// From the empty scene, loads the race asynchronously, running frames as
// fast as they come until the operation reports done. Wall ms, or -1.
double LoadRace() {
  eng::SceneManager::LoadScene(kEmpty);
  Frame();
  Frame();
  const auto t0 = Clock::now();
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(game::SceneNames::kRacing);
  while (op && !op->isDone() && Ms(t0, Clock::now()) < 20000.0) Frame();
  const double ms = Ms(t0, Clock::now());
  return op && op->isDone() ? ms : -1.0;
}

}  // namespace

int main() {
  game::RegisterGame();
  eng::SceneManager::Register(kEmpty, [](eng::Scene& s) { s.CreateObject("Camera")->AddComponent<eng::Camera>(); });
  eng::AppOptions options;
  options.headless = true;
  options.seed = 3;
  const std::string dir = (std::filesystem::temp_directory_path() / "usedcars-bench-racing").string();
  std::filesystem::remove_all(dir);
  if (!eng::AppSetup::Start(options, dir, true)) {
    std::fprintf(stderr, "bench_racing: set-up failed\n");
    return 1;
  }
  eng::SceneManager::SetDeterministicLoads(false);

  // The empty scene's frame: the engine's floor.
  eng::SceneManager::LoadScene(kEmpty);
  for (int i = 0; i < 60; ++i) Frame();
  std::vector<double> empty;
  for (int i = 0; i < 600; ++i) empty.push_back(Frame());

  const double cold = LoadRace();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadRace());
  game::RacingManager* m = game::RacingManager::Instance.get();
  if (cold < 0.0 || !m) {
    std::fprintf(stderr, "bench_racing: the race did not load\n");
    eng::AppSetup::Shutdown();
    return 1;
  }

  // The race: straight past the opening, four cars on the move.
  for (int i = 0; i < 3; ++i) Frame();
  m->StartGameplay();
  for (int i = 0; i < 100 && !m->raceStarted(); ++i) Frame();
  const nlohmann::json data = nlohmann::json::parse(game::RacingData::Text(), nullptr, false);
  const std::vector<glm::vec3> line =
      game::RaceCourse::Build(game::RaceCourse::ParsePlan(data.value("course", nlohmann::json::object()))).RaceLine();
  std::vector<double> race;
  race.reserve(kRaceFrames);
  for (int i = 0; i < kRaceFrames; ++i) {
    if (eng::SceneObject* car = m->playerCar())
      if (auto* c = car->GetComponent<eng::CarController>()) {
        const game::RaceDriver::Pedals p = game::RaceDriver::Drive(line, car->transform().position(), c->Forward(),
                                                                   c->ForwardSpeedKmh(), game::RaceDriver::Pace{});
        c->throttleInput = p.throttle;
        c->brakeInput = p.brake;
        c->steerInput = p.steer;
      }
    race.push_back(Frame());
  }
  float slowest = 1e9f;
  for (const auto& ai : m->_aiCarControllers)
    if (ai) slowest = std::min(slowest, ai->progress());

  const double mean = Mean(race), p99 = Percentile(race, 0.99), emptyMean = Mean(empty);
  std::vector<double> warmSorted = warm;
  std::sort(warmSorted.begin(), warmSorted.end());
  const double warmMed = warmSorted[warmSorted.size() / 2];
  std::printf("race: four cars on the course; the slowest opponent %.0f m along after %d frames\n", slowest, kRaceFrames);
  std::printf("frame, race (%d frames):         mean %.3f ms, p99 %.3f ms (target <= 0.4 ms)\n", kRaceFrames, mean, p99);
  std::printf("frame, empty scene (baseline):  %.3f ms; ratio race / empty %.1f\n", emptyMean, mean / std::max(emptyMean, 1e-6));
  std::printf("load (async, from an empty scene), cold: %.1f ms; warm (median of %d): %.1f ms (target <= 200 ms)\n", cold,
              kWarmLoads, warmMed);
  std::printf("RESULT racing_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT racing_frame_p99=%.3f ms\n", p99);
  std::printf("RESULT racing_frame_empty=%.3f ms\n", emptyMean);
  std::printf("RESULT racing_load_cold=%.1f ms\n", cold);
  std::printf("RESULT racing_load_warm=%.1f ms\n", warmMed);
  eng::AppSetup::Shutdown();
  return 0;
}
