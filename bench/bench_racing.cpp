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
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchFrame.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "game/core/SceneNames.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RaceDriver.h"
#include "game/racing/RacingData.h"
#include "game/racing/RacingManager.h"
#include "game/GameModules.h"

namespace {

using bench::Frame;
constexpr int kRaceFrames = 3600;
constexpr int kWarmLoads = 3;

double LoadRace() { return bench::LoadFromEmpty(game::SceneNames::kRacing).wallMs; }

}  // namespace

int main() {
  game::RegisterGame();
  bench::Session session("bench_racing", 3);
  if (!session.ok()) return 1;

  // The empty scene's frame: the engine's floor.
  const std::vector<double> empty = bench::EmptyFrames(600);

  const double cold = LoadRace();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadRace());
  game::RacingManager* m = game::RacingManager::Instance.get();
  if (cold < 0.0 || !m) return session.Fail("the race did not load");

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

  const double mean = bench::Mean(race), p99 = bench::Percentile(race, 0.99), emptyMean = bench::Mean(empty);
  const double warmMed = bench::Median(warm);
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
  return 0;
}
