// The ride town, headless: the day scene's asynchronous load from an empty
// scene (the town with its passenger points, the garage's vehicles, the
// navigation bake of the larger town, traffic and pedestrians, and the
// controller's start with the first pickup chosen), cold and warm; then the
// frame while the car drives to the pickup along the route line and the
// passenger walks to its door (physics with the traffic, the pedestrians'
// walks, the route line, the minimap camera's follow, the goal line, the
// UI layout, gather for the null renderer), mean and p99. Plain lines out,
// `RESULT` lines for bench/run.
#include <cstdio>
#include <vector>

#include "bench/BenchFrame.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/CarController.h"
#include "game/GameModules.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/rides/Manager.h"
#include "game/rides/RideAutopilot.h"
#include "game/rides/RideScenes.h"

namespace {

using bench::Frame;
constexpr int kWarmLoads = 3;
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 600;  // ten seconds of driving

// From the empty scene until the controller has started the ride.
double LoadRide() {
  game::GameConstants::GameStartFromHome = true;
  const bench::Load l = bench::LoadFromEmpty(game::RideScenes::kDay);
  if (!l.done()) return -1.0;
  const double start = Frame();  // the controller's Start: the car placed, the first pickup chosen
  return game::Manager::Instance ? l.wallMs + start : -1.0;
}

}  // namespace

int main() {
  game::RegisterGame();
  bench::Session session("bench_rides", 1);
  if (!session.ok()) return 1;
  // A player past the intro and the five starter rides: each load starts at the wheel.
  eng::PersistentStore& store = eng::PersistentStore::Instance();
  store.SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
  store.SetInt(game::PlayerPrefsHandler::CompletedRides, 6);
  store.SetInt(game::PlayerPrefsHandler::FirstFiveRidesCount, 5);
  const double cold = LoadRide();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadRide());
  if (cold < 0.0 || !game::Manager::Instance) return session.Fail("the ride scene did not load");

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
  const double mean = bench::Mean(frames), p99 = bench::Percentile(frames, 0.99), warmMs = bench::Median(warm);
  std::printf("ride scene load (async, from an empty scene, nav bake, first pickup chosen): %.1f ms cold, %.1f ms warm "
              "(target <= 300 ms)\n", cold, warmMs);
  std::printf("ride frame, driving to the pickup with traffic and pedestrians (%d of %d rounds reached a boarding): "
              "mean %.3f ms, p99 %.3f ms (target: mean <= 0.5 ms)\n", boardings, kRounds, mean, p99);
  std::printf("RESULT rides_load_cold=%.1f ms\n", cold);
  std::printf("RESULT rides_load_warm=%.1f ms\n", warmMs);
  std::printf("RESULT rides_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT rides_frame_p99=%.3f ms\n", p99);
  return 0;
}
