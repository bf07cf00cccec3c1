// Navigation costs in a 300 m x 300 m town: baking its surface, and a path
// query across it next to a straight-line distance (the floor any query pays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/nav/NavSurface.h"
#include "game/GameModules.h"

namespace {

constexpr float kTown = 300.f;
constexpr float kPitch = 50.f;   // one block plus one street
// What is left of the 50 m pitch is a 36 m block, with half the street width, 7 m, on either side
// of it.
constexpr float kStreet = 14.f;

// Takes the corners in order round the quad and splits it along the a-c diagonal into triangles
// a-c-b and a-d-c. With the ground's corners, this winding gives normals that point up, along +Y.
// The base index is taken before the vertices are added, so several quads can share one input.
void AddQuad(eng::NavBuildInput& in, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  auto base = static_cast<std::uint32_t>(in.vertices.size());
  for (const glm::vec3& v : {a, b, c, d}) in.vertices.push_back(v);
  for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) in.indices.push_back(base + i);
}

// Streets on the ground, a raised pavement round each block, a building on it.
eng::NavBuildInput Town() {
  eng::NavBuildInput in;
  AddQuad(in, {0, 0, 0}, {kTown, 0, 0}, {kTown, 0, kTown}, {0, 0, kTown});
  const int blocks = static_cast<int>(kTown / kPitch);
  for (int i = 0; i < blocks; ++i) {
    for (int j = 0; j < blocks; ++j) {
      // Centres fall half a pitch in: block 0 sits at 25 m and, with a half width of 18 m, spans 7
      // to 43 m. Block 1 starts at 57 m, which leaves a 14 m street centred on the 50 m line.
      glm::vec3 c((i + 0.5f) * kPitch, 0.f, (j + 0.5f) * kPitch);
      float half = (kPitch - kStreet) * 0.5f;
      in.boxes.push_back(eng::NavBox{c + glm::vec3(0, 0.075f, 0), {half, 0.075f, half}, {1, 0, 0, 0}, true});
      // The building's base meets the pavement's top: 5.15 - 5 = 0.15 m, twice the pavement's half
      // height of 0.075. Its half width is 15 m, so 3 m of pavement stays clear on each side.
      in.boxes.push_back(eng::NavBox{c + glm::vec3(0, 5.15f, 0), {half - 3.f, 5.f, half - 3.f}, {1, 0, 0, 0}, false});
    }
  }
  in.settings.cellSize = 0.3f;
  return in;
}

// Points in the streets: on the crossing lines between blocks.
std::vector<std::pair<glm::vec3, glm::vec3>> Queries() {
  // The fixed seed makes each call in a run return the same 64 pairs, so the path and
  // straight-line benchmarks measure the same trips.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> line(1, static_cast<int>(kTown / kPitch) - 1);
  std::uniform_real_distribution<float> along(5.f, kTown - 5.f);
  // A point in the wrong half is mirrored through the town's centre. For a low end, (250, 0, 100)
  // sums to 350, so it becomes (50, 0, 200), which sums to 250. Multiples of the pitch map to
  // multiples of the pitch, so the point stays on a street line.
  auto street = [&](bool low) {
    float a = along(rng), l = line(rng) * kPitch;
    glm::vec3 p = (rng() & 1) ? glm::vec3(l, 0, a) : glm::vec3(a, 0, l);
    // Keep the two ends in opposite halves so every query crosses the town.
    if (low != (p.x + p.z < kTown)) p = glm::vec3(kTown - p.x, 0, kTown - p.z);
    return p;
  };
  std::vector<std::pair<glm::vec3, glm::vec3>> q;
  for (int i = 0; i < 64; ++i) q.emplace_back(street(true), street(false));
  return q;
}

// Bakes on the first call and hands out the same surface from then on. It is deliberately kept
// until the process ends, and main reads its statistics after the benchmarks. A failed bake is
// only reported on stderr; the surface is returned all the same.
eng::NavSurface& BakedTown() {
  static eng::NavSurface* mesh = [] {
    auto* m = new eng::NavSurface();
    if (!m->Bake(Town())) std::fprintf(stderr, "town bake failed\n");
    return m;
  }();
  return *mesh;
}

void BM_TownBake(benchmark::State& state) {
  eng::NavBuildInput in = Town();
  // The benchmark's argument is the thread setting; main prints the run with 0 as "all workers".
  in.settings.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A new surface for each iteration, so every bake starts from nothing; its construction and
    // destruction count in the time, while building the input does not.
    eng::NavSurface mesh;
    benchmark::DoNotOptimize(mesh.Bake(in));
  }
}
// The argument and the iteration count become part of the run's name, such as
// "BM_TownBake/1/iterations:3". Main looks the results up by these exact names, so a change here
// must be made there too.
BENCHMARK(BM_TownBake)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathAcrossTown(benchmark::State& state) {
  // Fetched before the timed loop, so a first-use bake stays out of the query time.
  eng::NavSurface& mesh = BakedTown();
  auto queries = Queries();
  std::vector<glm::vec3> corners;
  std::size_t i = 0, failed = 0;
  for (auto _ : state) {
    const auto& q = queries[i++ % queries.size()];
    // Adds one for each query that finds no path; the total is shown as a counter beside the
    // timing.
    failed += !mesh.CalculatePath(q.first, q.second, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_PathAcrossTown)->Unit(benchmark::kMicrosecond);

void BM_StraightLine(benchmark::State& state) {
  auto queries = Queries();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& q = queries[i++ % queries.size()];
    float d = glm::distance(q.first, q.second);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_StraightLine)->Unit(benchmark::kMicrosecond);

// Keeps each run's real time per iteration (seconds) for the summary.
class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    // Passing the runs on keeps the usual console table.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGame();
  eng::Debug::SetEcho(true);
  benchmark::Initialize(&argc, argv);
  Collect report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();

  // If the path benchmark was filtered out on the command line, this call does the bake itself.
  const eng::NavSurface::Stats stats = BakedTown().LastBake();
  auto get = [&](const char* name) {
    auto it = report.seconds.find(name);
    // A benchmark that did not run reads as 0, which the ratios below check for before dividing.
    return it == report.seconds.end() ? 0.0 : it->second;
  };
  double path = get("BM_PathAcrossTown"), line = get("BM_StraightLine");
  double bake1 = get("BM_TownBake/1/iterations:3"), bake2 = get("BM_TownBake/2/iterations:3"),
         bakeN = get("BM_TownBake/0/iterations:3");
  std::printf("\n");
  std::printf("town: %.0f m x %.0f m, %d tiles, %d polygons\n", kTown, kTown, stats.tiles, stats.polygons);
  std::printf("bake, one thread:     %8.1f ms   (target < 500 ms)\n", bake1 * 1e3);
  std::printf("bake, two workers:    %8.1f ms   (%.2fx faster)\n", bake2 * 1e3, bake2 > 0 ? bake1 / bake2 : 0.0);
  std::printf("bake, all workers:    %8.1f ms   (%.2fx faster)\n", bakeN * 1e3, bakeN > 0 ? bake1 / bakeN : 0.0);
  std::printf("path across the town: %8.2f us   (target <= 50 us)\n", path * 1e6);
  std::printf("straight-line floor:  %8.4f us\n", line * 1e6);
  std::printf("ratio path / straight line: %.0f\n", line > 0 ? path / line : 0.0);
  // One line per figure for bench/run.
  std::printf("RESULT nav_path=%.2f us\n", path * 1e6);
  std::printf("RESULT nav_line=%.4f us\n", line * 1e6);
  std::printf("RESULT nav_bake_1=%.1f ms\n", bake1 * 1e3);
  std::printf("RESULT nav_bake_2=%.1f ms\n", bake2 * 1e3);
  std::printf("RESULT nav_bake_all=%.1f ms\n", bakeN * 1e3);
  return 0;
}
