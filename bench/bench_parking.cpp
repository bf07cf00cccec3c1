// The parking lot, headless: its asynchronous load from an empty scene (the
// yard, the roster's cars, the nav-mesh bake and the layout draw of the
// controller's start), cold and warm, then the frame with the car rolling
// down the aisle (physics with the parked cars and obstacles, the route line,
// the speed read-out, UI layout, gather for the null renderer). Plain lines
// out, `RESULT` lines for bench/run.
#include <cstdio>
#include <vector>

#include "bench/BenchFrame.h"
#include "engine/vehicle/CarController.h"
#include "game/core/SceneNames.h"
#include "game/parking/ParkingManager.h"
#include "game/GameModules.h"

namespace {

using bench::Frame;
constexpr int kWarmLoads = 3;
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 120;

// From the empty scene until the lot's controller has drawn its layout.
double LoadLot() {
  const bench::Load l = bench::LoadFromEmpty(game::SceneNames::kParking);
  if (!l.done()) return -1.0;
  const double layout = Frame();  // the controller's Start: the layout draw
  return game::ParkingManager::Instance ? l.wallMs + layout : -1.0;
}

}  // namespace

int main() {
  game::RegisterGame();
  bench::Session session("bench_parking", 1);
  if (!session.ok()) return 1;
  const double cold = LoadLot();
  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i) warm.push_back(LoadLot());
  if (cold < 0.0 || !game::ParkingManager::Instance) return session.Fail("the lot did not load");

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
  const double frame = bench::Median(frames), warmMs = bench::Median(warm);
  std::printf("parking lot load (async, from an empty scene, layout drawn): %.1f ms cold, %.1f ms warm (target <= 200 ms)\n",
              cold, warmMs);
  std::printf("parking lot frame, the car rolling: %.3f ms (target <= 0.3 ms)\n", frame);
  std::printf("RESULT parking_load_cold=%.1f ms\n", cold);
  std::printf("RESULT parking_load_warm=%.1f ms\n", warmMs);
  std::printf("RESULT parking_frame=%.3f ms\n", frame);
  return 0;
}
