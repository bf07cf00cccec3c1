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
#include <cstdio>
#include <vector>

#include "bench/BenchFrame.h"
#include "engine/anim/Animator.h"
#include "game/auction/AuctionManager.h"
#include "game/core/SceneNames.h"
#include "game/GameModules.h"

namespace {

using bench::Frame;
using bench::Seconds;
constexpr int kFrames = 6000;  // 100 s: two cars and more, bids, last calls and winners
constexpr int kWarmLoads = 3;

}  // namespace

int main() {
  game::RegisterGame();
  bench::Session session("bench_auction", 1);
  if (!session.ok()) return 1;

  const double cold = bench::LoadFromEmpty(game::SceneNames::kAuction).wallMs;
  game::AuctionManager* m = game::AuctionManager::Instance.get();
  if (cold < 0 || !m) return session.Fail("the hall did not load");
  // The first car up for sale and its bidding running.
  Seconds(0.2f);
  m->GetFirstBid();
  Seconds(4.2f);
  m->TwentyPercent();
  Seconds(3.2f);
  m->StartBidding();
  Seconds(1.2f);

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

  const std::vector<double> empty = bench::EmptyFrames(kFrames / 2);

  std::vector<double> warm;
  for (int i = 0; i < kWarmLoads; ++i)
    if (const double w = bench::LoadFromEmpty(game::SceneNames::kAuction).wallMs; w >= 0) warm.push_back(w);
  std::sort(warm.begin(), warm.end());
  const double warmMedian = warm.empty() ? -1.0 : warm[warm.size() / 2];

  const double mean = bench::Mean(hall), p99 = bench::Percentile(hall, 0.99), emptyMean = bench::Mean(empty);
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
  return 0;
}
