// The dealership ("CarSaleGameplay") headless, through the whole frame, as the
// game runs it: the town with its traffic and pedestrians, a car listed so a
// walk-in buyer walks to the dealership on the navigation mesh, and the route
// line shown (recomputed every physics step). Four figures:
//  - the frame: mean and p99 over a few thousand frames after warm-up, beside
//    an empty scene's frame (the engine's floor) and the same scene with its
//    movers, then its route line switched off, so the figures read as ratios;
//  - the asynchronous load from another scene until the operation is done
//    (the town built on the main thread, the navigation mesh baked by the
//    loader's job), wall time, cold (first load in the process) and warm;
//  - the peak resident memory of the process once in the scene;
//  - the frame again with 10,000 inactive objects beside the town, against
//    the same rounds without them (inactive objects should cost nothing).
// Plain lines out, and `RESULT key=value unit` lines for bench/run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSurface.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/DealershipScene.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/world/GpsHandler.h"
#include "game/world/Movement.h"
#include "game/world/RotateTyre.h"
#include "game/GameModules.h"

namespace {

using bench::Frame;
using bench::Mean;
using bench::Median;
using bench::Percentile;
constexpr int kRounds = 8;
constexpr int kFramesPerRound = 400;  // under the buyer's walk from its place to the door
constexpr int kWarmLoads = 3;
constexpr int kInactive = 10000;      // hidden objects added for the last figure

struct Load : bench::Load {
  double bakeMs = 0.0;  // the navigation bake inside the loader's job
};

// From the empty scene, loads the dealership asynchronously.
Load LoadDealership() {
  Load l;
  static_cast<bench::Load&>(l) = bench::LoadFromEmpty(game::DealershipScene::kName);
  if (auto* surface = eng::SceneObject::FindObjectOfType<eng::NavMeshSurface>())
    if (auto s = surface->surface()) l.bakeMs = s->LastBake().bakeMs;
  return l;
}

template <class T>
void SetAll(bool on) {
  for (T* c : eng::SceneObject::FindObjectsOfType<T>(true)) c->SetEnabled(on);
}

// `n` inactive objects in the active scene: switched-off roots of a hundred
// objects each, every object with a mesh, and in every 125 one of each kind
// the frame lists (camera, light, line, particles, canvas). The roots, to
// destroy them again.
std::vector<eng::SceneObject*> AddInactive(int n) {
  std::vector<eng::SceneObject*> roots;
  for (int i = 0; i < n; ++i) {
    if (i % 100 == 0) {
      roots.push_back(eng::SceneObject::Create("HiddenSet"));
      roots.back()->SetActive(false);
      continue;
    }
    eng::SceneObject* o = eng::SceneObject::Create("Hidden", roots.back());
    o->AddComponent<eng::MeshRenderer>()->mesh = eng::Mesh::Box();
    switch (i % 125) {
      case 0: o->AddComponent<eng::Camera>(); break;
      case 25: o->AddComponent<eng::Light>(); break;
      case 50: o->AddComponent<eng::LineRenderer>()->positions = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}; break;
      case 75: o->AddComponent<eng::ParticleSystem>(); break;
      case 100: o->AddComponent<eng::Canvas>(); break;
      default: break;
    }
  }
  return roots;
}

// The buyer the listing called, sent back to its place and walking to the
// door again, so every measured round has it on the move.
struct WalkingBuyer {
  eng::NavMeshAgent* agent = nullptr;
  glm::vec3 home{0.f}, door{0.f};

  bool Find() {
    for (auto* b : eng::SceneObject::FindObjectsOfType<game::Buyer>())
      if (b->gameObject().activeInHierarchy()) {
        agent = b->GetComponent<eng::NavMeshAgent>();
        if (b->_dealerResetPosition) home = b->_dealerResetPosition->position();
      }
    if (auto* m = game::SalePurchaseManager::Instance.get(); m && m->_buyerPosition) door = m->_buyerPosition->position();
    return agent != nullptr;
  }
  void Restart() {
    if (!agent) return;
    agent->SetEnabled(true);
    agent->Warp(home);
    agent->SetDestination(door);
  }
  bool walking() const { return agent && agent->enabled() && glm::length(agent->velocity()) > 0.1f; }
};

}  // namespace

int main() {
  game::RegisterGame();
  bench::Session session("bench_dealership", 1);
  if (!session.ok()) return 1;
  const long startKiB = bench::StatusKiB("VmHWM");

  // --- the load, cold: the first time the process builds the town ---
  const Load cold = LoadDealership();
  if (!cold.done() || eng::SceneManager::ActiveSceneName() != game::DealershipScene::kName)
    return session.Fail("the dealership did not load");

  // --- the frame ---
  for (int i = 0; i < 120; ++i) Frame();  // starts, bodies settle, the first routes are planned
  game::SalePurchaseManager* manager = game::SalePurchaseManager::Instance.get();
  if (manager) manager->PutOnSale(false);  // the listing: calls a buyer, the route line points at the door
  for (int i = 0; i < 60; ++i) Frame();
  WalkingBuyer buyer;
  const bool haveBuyer = buyer.Find();
  auto* gps = eng::SceneObject::FindObjectOfType<game::GpsHandler>();
  const int movers = static_cast<int>(eng::SceneObject::FindObjectsOfType<game::Movement>().size());

  std::vector<double> full, fullMeans, noMovers, bare;
  int walkingFrames = 0, corners = 0;
  auto round = [&](std::vector<double>* each) {
    buyer.Restart();
    std::vector<double> t;
    t.reserve(kFramesPerRound);
    for (int i = 0; i < kFramesPerRound; ++i) {
      t.push_back(Frame());
      if (each) walkingFrames += buyer.walking();
    }
    if (each) each->insert(each->end(), t.begin(), t.end());
    return Mean(t);
  };
  // Warm-up with the buyer walking; the movers' travel over it shows they run.
  std::vector<glm::vec3> before;
  for (auto* m : eng::SceneObject::FindObjectsOfType<game::Movement>()) before.push_back(m->transform().position());
  round(nullptr);
  double travelled = 0.0;
  {
    const auto after = eng::SceneObject::FindObjectsOfType<game::Movement>();
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
      travelled += glm::distance(before[i], after[i]->transform().position());
    if (!after.empty()) travelled /= static_cast<double>(after.size());
  }
  // Rounds alternate, so drift of the machine hits all three alike.
  for (int r = 0; r < kRounds; ++r) {
    SetAll<game::Movement>(true);
    SetAll<game::RotateTyre>(true);
    SetAll<game::GpsHandler>(true);
    fullMeans.push_back(round(&full));
    if (gps) corners = std::max(corners, static_cast<int>(gps->points.size()));
    SetAll<game::Movement>(false);
    SetAll<game::RotateTyre>(false);
    noMovers.push_back(round(nullptr));
    SetAll<game::GpsHandler>(false);
    bare.push_back(round(nullptr));
  }
  SetAll<game::Movement>(true);
  SetAll<game::RotateTyre>(true);
  SetAll<game::GpsHandler>(true);
  const long sceneKiB = bench::StatusKiB("VmHWM");

  // The same scene with ten thousand inactive objects beside it (hidden
  // set-pieces: meshes, and now and then a camera, a light, a line, a
  // particle system, a canvas), rounds alternating with and without them.
  std::vector<double> plain, hidden;
  for (int r = 0; r < kRounds / 2; ++r) {
    plain.push_back(round(nullptr));
    std::vector<eng::SceneObject*> roots = AddInactive(kInactive);
    hidden.push_back(round(nullptr));
    for (eng::SceneObject* o : roots) eng::SceneObject::Destroy(o);
    Frame();
  }
  const double plain0 = Median(plain), hidden0 = Median(hidden);

  const std::vector<double> empty = bench::EmptyFrames(kRounds * kFramesPerRound / 4);

  // --- the load, warm: meshes and shaders of the kit already made once ---
  std::vector<double> warmWall, warmHitch, warmBake;
  for (int i = 0; i < kWarmLoads; ++i) {
    const Load w = LoadDealership();
    if (!w.done()) continue;
    warmWall.push_back(w.wallMs);
    warmHitch.push_back(w.longestFrameMs);
    warmBake.push_back(w.bakeMs);
  }

  const double mean = Mean(full), p99 = Percentile(full, 0.99), worst = Percentile(full, 1.0);
  const double emptyMean = Mean(empty), movers0 = Median(noMovers), bare0 = Median(bare), fullMed = Median(fullMeans);
  const unsigned hw = std::thread::hardware_concurrency();
  const int bakeThreads = static_cast<int>(std::min(4u, std::max(1u, hw)));

  std::printf("dealership: %d movers (%d traffic cars, %d pedestrians), buyer %s, route line of %d corners\n", movers,
              game::DealershipScene::kTrafficCars, game::DealershipScene::kPedestrians,
              haveBuyer ? "walking" : "NOT FOUND", corners);
  std::printf("frame, everything on (%zu frames):  mean %.3f ms, p99 %.3f ms, worst %.3f ms (target <= 1 ms)\n",
              full.size(), mean, p99, worst);
  std::printf("  buyer on the move in %.0f%% of those frames; movers travel %.1f m each in %d frames\n",
              full.empty() ? 0.0 : 100.0 * walkingFrames / static_cast<double>(full.size()), travelled,
              kFramesPerRound);
  std::printf("frame, movers off:                   %.3f ms (median of round means; everything on: %.3f)\n", movers0, fullMed);
  std::printf("frame, movers and route line off:    %.3f ms\n", bare0);
  std::printf("frame, empty scene (baseline):       %.3f ms; ratio dealership / empty %.1f\n", emptyMean,
              emptyMean > 0 ? mean / emptyMean : 0.0);
  std::printf("  movers' cost %.3f ms, route line %.3f ms, the rest of the scene %.3f ms\n", fullMed - movers0,
              movers0 - bare0, bare0 - emptyMean);
  std::printf("load (async, from an empty scene), cold: %.1f ms wall in %d frames, longest frame %.1f ms, nav bake %.1f ms\n",
              cold.wallMs, cold.frames, cold.longestFrameMs, cold.bakeMs);
  if (!warmWall.empty())
    std::printf("load, warm (median of %zu):              %.1f ms wall, longest frame %.1f ms, nav bake %.1f ms (target <= 500 ms)\n",
                warmWall.size(), Median(warmWall), Median(warmHitch), Median(warmBake));
  std::printf("  threads: main + 1 loader running the jobs; the bake's tiles on %d (hardware threads %u, at most 4)\n",
              bakeThreads, hw);
  std::printf("frame with %d inactive objects beside: %.3f ms, without %.3f ms (ratio %.3f, target <= 1.10)\n", kInactive,
              hidden0, plain0, plain0 > 0 ? hidden0 / plain0 : 0.0);
  std::printf("peak memory (VmHWM) in the scene: %.1f MB (%.1f MB before loading)\n", sceneKiB / 1024.0, startKiB / 1024.0);

  std::printf("RESULT dealership_frame_mean=%.3f ms\n", mean);
  std::printf("RESULT dealership_frame_p99=%.3f ms\n", p99);
  std::printf("RESULT dealership_frame_empty=%.3f ms\n", emptyMean);
  std::printf("RESULT dealership_frame_no_movers=%.3f ms\n", movers0);
  std::printf("RESULT dealership_frame_bare=%.3f ms\n", bare0);
  std::printf("RESULT dealership_load_cold=%.1f ms\n", cold.wallMs);
  if (!warmWall.empty()) std::printf("RESULT dealership_load_warm=%.1f ms\n", Median(warmWall));
  std::printf("RESULT dealership_load_hitch=%.1f ms\n", cold.longestFrameMs);
  std::printf("RESULT dealership_nav_bake=%.1f ms\n", cold.bakeMs);
  std::printf("RESULT dealership_load_threads=%d threads\n", bakeThreads);
  std::printf("RESULT dealership_peak_rss=%.1f MB\n", sceneKiB / 1024.0);
  std::printf("RESULT dealership_frame_inactive=%.3f ms\n", hidden0);
  std::printf("RESULT dealership_frame_inactive_base=%.3f ms\n", plain0);

  return haveBuyer ? 0 : 1;
}
