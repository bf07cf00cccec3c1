// The ride town, headless: the day scene's asynchronous load from an empty
// scene (the town with its passenger points, the garage's vehicles, the
// navigation bake of the larger town, traffic and pedestrians, and the
// controller's start with the first pickup chosen), cold and warm; then the
// frame while the car drives to the pickup along the route line and the
// passenger walks to its door (physics with the traffic, the pedestrians'
// walks, the route line, the minimap camera's follow, the goal line, the
// UI layout, gather for the null renderer), mean and p99. Then the ride
// offers board over the same ride: the worst single frame of its opening,
// of a new showing's shuffles (fares, faces, names) and of its refills (a
// card cancelled or run out, and the next one joining 0.61 s later), and
// the ride's frame while the board is up, mean and worst. Plain lines out,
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
#include "game/rides/RideBoardBinding.h"
#include "game/rides/RideScenes.h"
#include "game/rides/RideSelectionManager.h"

namespace {

using bench::Frame;
constexpr int kWarmLoads = 3;
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 600;  // ten seconds of driving
constexpr int kBoardShowings = 40;
constexpr int kBlockFrames = 60;  // a second of the board over the ride, and one without

// The wall time of `act` and the frame that follows it, in ms.
template <class Act>
double FrameAfter(Act act) {
  const auto t0 = bench::Clock::now();
  act();
  bench::Frame();
  return bench::Ms(t0, bench::Clock::now());
}

struct BoardFigures {
  double openMax = 0.0, shuffleMax = 0.0, refillMax = 0.0, upMean = 0.0, upMax = 0.0, downMean = 0.0;
  int refills = 0;
};

// The board of a loaded free ride: shown, reshuffled, its cards cancelled
// and run out, over and over; every frame of it timed.
bool MeasureBoard(BoardFigures& f) {
  game::RideBoardBinding* binding = game::RideBoardBinding::Instance.get();
  game::RideSelectionManager* b = binding ? binding->board.get() : nullptr;
  if (!b || !b->ridesPanel) return false;
  std::vector<double> up, down;
  for (int i = 0; i < kBoardShowings; ++i) {
    b->StopRiderBar();
    bench::Frame();
    f.openMax = std::max(f.openMax, FrameAfter([] { game::RideBoardBinding::Offer(0); }));
    bench::Seconds(0.5f + 8 * 0.5f);  // every card revealed
    f.shuffleMax = std::max(f.shuffleMax, FrameAfter([b] { b->StartRideBar(); }));
    bench::Seconds(0.5f + 8 * 0.5f);
    // A cancel below the top, then the top run out: the frame of the removal
    // (the card starts shrinking) and the frame the next card joins in.
    for (int removal = 0; removal < 2; ++removal) {
      f.refillMax = std::max(f.refillMax, FrameAfter([b, removal] {
        if (removal == 0) b->DeleteSpecificRide(2);
        else b->MoveToNextRideBar();
      }));
      for (int k = 0; k < 50; ++k) {  // the refill comes 0.61 s on
        const std::vector<eng::SceneObject*> before = b->CardsOnBoard();
        const double t = bench::Frame();
        if (b->CardsOnBoard() != before) {
          f.refillMax = std::max(f.refillMax, t);
          ++f.refills;
        }
      }
    }
    // The board up (the countdown running) and then down, the car standing
    // in both: a block of each per showing, so both see the same machine.
    double sum = 0.0;
    for (int k = 0; k < kBlockFrames; ++k) {
      const double t = bench::Frame();
      sum += t;
      f.upMax = std::max(f.upMax, t);
    }
    up.push_back(sum / kBlockFrames);
    b->StopRiderBar();
    sum = 0.0;
    for (int k = 0; k < kBlockFrames; ++k) sum += bench::Frame();
    down.push_back(sum / kBlockFrames);
  }
  // The median block: a block the machine took elsewhere does not count.
  f.upMean = bench::Median(up);
  f.downMean = bench::Median(down);
  return true;
}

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
    // The offers board is up at the start: the top card's ride is taken, so the car has a pickup to drive to.
    if (game::RideBoardBinding* board = game::RideBoardBinding::Instance.get()) board->Accept(0);
    m->GetControlsBack();  // the engine-start button
    game::RideAutopilot::SwitchOn(true);
    bool stopped = false;
    for (int i = 0; i < kFramesPerRound; ++i) {
      frames.push_back(Frame());
      const eng::CarController* car = m->vehicleController.get();
      if (car && !car->canControl && !stopped) stopped = true, ++boardings;
    }
  }
  BoardFigures board;
  LoadRide();
  bench::Seconds(1.f);
  if (!MeasureBoard(board)) return session.Fail("the offers board did not come up");

  const double mean = bench::Mean(frames), p99 = bench::Percentile(frames, 0.99), warmMs = bench::Median(warm);
  std::printf("ride scene load (async, from an empty scene, nav bake, first pickup chosen): %.1f ms cold, %.1f ms warm "
              "(target <= 300 ms)\n", cold, warmMs);
  std::printf("ride frame, driving to the pickup with traffic and pedestrians (%d of %d rounds reached a boarding): "
              "mean %.3f ms, p99 %.3f ms (target: mean <= 0.5 ms)\n", boardings, kRounds, mean, p99);
  std::printf("ride offers board, worst single frame (%d showings, %d refills): open %.3f ms, shuffle %.3f ms, "
              "refill %.3f ms (target: no frame over 2 ms)\n", kBoardShowings, board.refills, board.openMax,
              board.shuffleMax, board.refillMax);
  std::printf("ride frame with the offers board up (countdown running, car standing): mean %.3f ms, worst %.3f ms; "
              "the same frame without it %.3f ms (target: mean <= 0.5 ms)\n", board.upMean, board.upMax, board.downMean);
  std::printf("RESULT rides_load_cold=%.1f ms\n", cold);
  std::printf("RESULT rides_load_warm=%.1f ms\n", warmMs);
  std::printf("RESULT rides_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT rides_frame_p99=%.3f ms\n", p99);
  std::printf("RESULT rides_board_open_max=%.3f ms\n", board.openMax);
  std::printf("RESULT rides_board_shuffle_max=%.3f ms\n", board.shuffleMax);
  std::printf("RESULT rides_board_refill_max=%.3f ms\n", board.refillMax);
  std::printf("RESULT rides_board_up_mean=%.3f ms\n", board.upMean);
  std::printf("RESULT rides_board_down_mean=%.3f ms\n", board.downMean);
  return 0;
}
