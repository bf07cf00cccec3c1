// The auction house ("Auction") headless, through the whole frame, as the game
// runs it: the cars coming up one after the other, the bidders bidding in
// turn, the last calls and the winners, and the whole seated
// crowd clapping ("Sitting Clap" replayed on every animator of the crowd as it
// ends). Two figures:
//  - the frame: mean and p99 over a few thousand frames, beside an empty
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

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "engine/render/Camera.h"
#include "game/auction/AuctionManager.h"
#include "game/core/SceneNames.h"
#include "game/GameModules.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEmpty = "BenchEmpty";
constexpr int kFrames = 6000;  // 100 s: two cars and more, bids, last calls and winners
constexpr int kWarmLoads = 3;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Frame() {
  const auto t0 = Clock::now();
  eng::Input::BeginFrame();
  eng::Engine::RunFrame(kFrame);
  return Ms(t0, Clock::now());
}

void Frames(float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) Frame();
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

// From the empty scene, loads the hall asynchronously, running frames as fast
// as they come until the operation reports done; the wall time in ms, or < 0.
double LoadHall() {
  eng::SceneManager::LoadScene(kEmpty);
  Frame();
  Frame();
  const auto t0 = Clock::now();
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(game::SceneNames::kAuction);
  while (op && !op->isDone() && Ms(t0, Clock::now()) < 20000.0) Frame();
  return op && op->isDone() ? Ms(t0, Clock::now()) : -1.0;
}

}  // namespace

int main() {
  game::RegisterGame();
  eng::SceneManager::Register(kEmpty, [](eng::Scene& s) { s.CreateObject("Camera")->AddComponent<eng::Camera>(); });
  eng::AppOptions options;
  options.headless = true;
  options.seed = 1;
  const std::string dir = (std::filesystem::temp_directory_path() / "usedcars-bench-auction").string();
  std::filesystem::remove_all(dir);
  if (!eng::AppSetup::Start(options, dir, true)) {
    std::fprintf(stderr, "bench_auction: set-up failed\n");
    return 1;
  }
  eng::SceneManager::SetDeterministicLoads(false);

  const double cold = LoadHall();
  game::AuctionManager* m = game::AuctionManager::Instance.get();
  if (cold < 0 || !m) {
    std::fprintf(stderr, "bench_auction: the hall did not load\n");
    eng::AppSetup::Shutdown();
    return 1;
  }
  // The first car up for sale and its bidding running.
  Frames(0.2f);
  m->GetFirstBid();
  Frames(4.2f);
  m->TwentyPercent();
  Frames(3.2f);
  m->StartBidding();
  Frames(1.2f);

  const std::size_t bidders = m->bidders.size();
  std::vector<eng::Animator*> crowd;
  for (auto& a : m->biddersAnim)
    if (a) crowd.push_back(a.get());
  std::vector<double> hall;
  hall.reserve(kFrames);
  int bids = 0, lastBid = m->currentHighestBid;
  for (int i = 0; i < kFrames; ++i) {
    if (i % 60 == 0) m->SittingClap();  // the crowd kept clapping throughout
    // The player's taps as the cars come up: a starting price, then the start.
    if (m->saleStage() == game::CarSale::Stage::Choosing) m->TwentyPercent();
    if (m->saleStage() == game::CarSale::Stage::ReadyToBid) m->StartBidding();
    hall.push_back(Frame());
    if (m->currentHighestBid != lastBid) {
      ++bids;
      lastBid = m->currentHighestBid;
    }
  }

  eng::SceneManager::LoadScene(kEmpty);
  Frames(1.f);
  std::vector<double> empty;
  for (int i = 0; i < kFrames / 2; ++i) empty.push_back(Frame());

  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i)
    if (const double w = LoadHall(); w >= 0) warm.push_back(w);
  std::sort(warm.begin(), warm.end());
  const double warmMedian = warm.empty() ? -1.0 : warm[warm.size() / 2];

  const double mean = Mean(hall), p99 = Percentile(hall, 0.99), emptyMean = Mean(empty);
  std::printf("auction: %zu crowd animators clapping, %zu bidders, %d bids over %d frames\n", crowd.size(),
              bidders, bids, kFrames);
  std::printf("frame (%d frames): mean %.3f ms, p99 %.3f ms (target <= 0.3 ms); empty scene %.3f ms\n", kFrames, mean, p99,
              emptyMean);
  std::printf("load (async, from an empty scene): cold %.1f ms, warm %.1f ms (target <= 200 ms)\n", cold, warmMedian);
  std::printf("RESULT auction_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT auction_frame_p99=%.3f ms\n", p99);
  std::printf("RESULT auction_frame_empty=%.3f ms\n", emptyMean);
  std::printf("RESULT auction_load_cold=%.1f ms\n", cold);
  if (warmMedian >= 0) std::printf("RESULT auction_load_warm=%.1f ms\n", warmMedian);

  eng::AppSetup::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
