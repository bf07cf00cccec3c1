// Frame dispatch and routine resumption, each next to a bare loop doing the
// same work, so the figures read as ratios that hold on a noisy machine.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameModules.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Counter : eng::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};


struct Waiter : eng::Component {
  long resumes = 0;
  eng::Routine Loop() {
    for (;;) {
      co_await eng::NextFrame();
      ++resumes;
    }
  }
};

template <class F>
double Best(int reps, F&& f) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    auto t0 = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return best;
}
}  // namespace

int main() {
  game::RegisterGame();
  constexpr int kN = 10000;
  constexpr int kFrames = 50;

  // --- frame dispatch ---
  eng::Engine::Reset();
  // The bare baseline walks the same components in a plain vector and makes
  // the same virtual call: what a hand-written loop over this data costs.
  std::vector<eng::Component*> same;
  for (int i = 0; i < kN; ++i) same.push_back(eng::SceneObject::Create("c")->AddComponent<Counter>());
  eng::Engine::RunFrame(1.f / 60.f);  // starts
  const double engineUs = Best(5, [] {
    for (int f = 0; f < kFrames; ++f) eng::Engine::RunFrame(1.f / 60.f);
  }) / kFrames;

  volatile int sink = 0;
  const double bareUs = Best(5, [&] {
    for (int f = 0; f < kFrames; ++f)
      for (eng::Component* c : same) c->Update();
  }) / kFrames;
  std::printf("frame dispatch: %d components, engine %.1f us/frame, bare loop %.1f us/frame, ratio %.2f (target <= 2.0)\n",
              kN, engineUs, bareUs, engineUs / bareUs);

  // --- routines ---
  eng::Engine::Reset();
  auto* host = eng::SceneObject::Create("host")->AddComponent<Waiter>();
  for (int i = 0; i < kN; ++i) host->StartRoutine(host->Loop());
  eng::Engine::RunFrame(1.f / 60.f);
  const double resumeFrameUs = Best(5, [] {
    for (int f = 0; f < kFrames; ++f) eng::Routines::ResumeDue(), ++eng::Time::frameCount;
  }) / kFrames;
  std::vector<long> counters(kN, 0);
  const double counterUs = Best(5, [&] {
    for (int f = 0; f < kFrames; ++f)
      for (auto& c : counters) ++c;
    sink = sink + static_cast<int>(counters[0]);
  }) / kFrames;
  std::printf("routines: %d waiting one frame, %.1f ns per resume (target <= 100), bare counter loop %.2f ns per item\n",
              kN, resumeFrameUs * 1000.0 / kN, counterUs * 1000.0 / kN);
  // One line per figure for bench/run.
  std::printf("RESULT core_dispatch=%.1f us\n", engineUs);
  std::printf("RESULT core_dispatch_bare=%.1f us\n", bareUs);
  std::printf("RESULT core_dispatch_ratio=%.2f x\n", engineUs / bareUs);
  std::printf("RESULT core_routine_resume=%.1f ns\n", resumeFrameUs * 1000.0 / kN);
  std::printf("RESULT core_counter=%.2f ns\n", counterUs * 1000.0 / kN);
  eng::Engine::Reset();
  return 0;
}
