// The persistent store's cost per frame: 1,000 int writes and the end-of-frame
// commit that makes them durable, against the same writes into a bare hash map.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/store/PersistentStore.h"
#include "game/GameModules.h"

namespace {

constexpr int kWrites = 1000;

// Built on the first call and shared afterwards, so the baseline and both store runs write the
// same thousand keys, car/0/price to car/999/price.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kWrites; ++i) k.push_back("car/" + std::to_string(i) + "/price");
    return k;
  }();
  return keys;
}

// mkdtemp replaces the six X characters in place, so the pattern must be a mutable string. Returns
// an empty string when the directory cannot be created, which StoreFrames checks before opening.
std::string TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The map outlives the frames, so after the first one each write finds its key and only overwrites
// the value.
void BM_Baseline_UnorderedMap(benchmark::State& state) {
  std::unordered_map<std::string, int> values;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : Keys()) values[key] = frame;
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_Baseline_UnorderedMap)->Unit(benchmark::kMicrosecond);

// `sync`: commit with Save() (synced to storage) instead of the frame's EndFrame().
void StoreFrames(benchmark::State& state, bool sync) {
  const std::string dir = TempDir();
  {
    // The inner scope destroys the store before remove_all deletes the directory that holds its
    // file.
    eng::PersistentStore store;
    if (dir.empty() || !store.Open(dir + "/bench.db")) {
      state.SkipWithError("cannot open a store file");
      return;
    }
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      // The value changes with each frame, so no write repeats what the key already holds.
      for (const std::string& key : Keys()) store.SetInt(key, frame);
      if (sync)
        store.Save();
      else
        store.EndFrame();
    }
    // Changes still pending after a commit mean it did not go through, so the run is marked as an
    // error and its time is kept out of the summary.
    if (store.HasUnsavedChanges()) state.SkipWithError("commits failed");
  }
  // With an error_code, a failed clean-up does not throw.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void BM_Store_1000Writes_EndFrame(benchmark::State& state) { StoreFrames(state, false); }
BENCHMARK(BM_Store_1000Writes_EndFrame)->Unit(benchmark::kMillisecond);

void BM_Store_1000Writes_Save(benchmark::State& state) { StoreFrames(state, true); }
BENCHMARK(BM_Store_1000Writes_Save)->Unit(benchmark::kMillisecond);

// Google Benchmark's table, plus the times in microseconds for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> microseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Failed runs and aggregates such as mean or median are left out; with repetitions, the last
      // iteration run overwrites the earlier ones.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // The accumulated time is in seconds over all iterations, whatever unit the benchmark prints
      // in: 0.5 s over 250 iterations is 0.002 s, stored as 2000 us.
      const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      microseconds[run.run_name.function_name] = perIteration * 1e6;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGame();
  eng::Debug::SetEcho(true);
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so whatever remains is a mistyped option.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n");  // the table's last colour code leaves the line open
  const auto& us = reporter.microseconds;
  // A benchmark that was filtered out or failed has no entry and gives -1, which the checks below
  // turn into a missing line instead of a false figure.
  auto get = [&](const char* name) {
    auto it = us.find(name);
    return it == us.end() ? -1.0 : it->second;
  };
  const double baseline = get("BM_Baseline_UnorderedMap");
  const double frame = get("BM_Store_1000Writes_EndFrame");
  const double saved = get("BM_Store_1000Writes_Save");
  // Both times are in microseconds, so a frame of 2000 us against a baseline of 20 us prints 2.000
  // ms and a ratio of 100x.
  if (baseline > 0 && frame > 0)
    std::printf("store: %d writes + commit = %.3f ms/frame (baseline %.1f us, ratio %.0fx)\n", kWrites,
                frame / 1000.0, baseline, frame / baseline);
  if (saved > 0)
    std::printf("store: %d writes + Save (synced) = %.3f ms\n", kWrites, saved / 1000.0);
  // One line per figure for bench/run.
  if (frame > 0) std::printf("RESULT store_frame=%.3f ms\n", frame / 1000.0);
  if (baseline > 0) std::printf("RESULT store_baseline=%.1f us\n", baseline);
  if (saved > 0) std::printf("RESULT store_save=%.3f ms\n", saved / 1000.0);
  return 0;
}
