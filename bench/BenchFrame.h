// What the scene benchmarks share: the headless set-up with an empty scene to
// load from, one measured frame, an asynchronous load timed until its
// operation is done, and the statistics. Each benchmark keeps its own scene
// play and its own `RESULT key=value unit` lines for bench/run.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AppSetup.h"
#include "engine/render/Camera.h"

namespace bench {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEmpty = "BenchEmpty";  // a camera and nothing else: the engine's floor

inline double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// One whole frame as the game runs it; its wall time in ms.
inline double Frame() {
  const auto t0 = Clock::now();
  eng::Input::BeginFrame();
  eng::Engine::RunFrame(kFrame);
  return Ms(t0, Clock::now());
}

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}
inline void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

inline double Mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

// p in 0..1; 1 is the worst.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}
inline double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

// A field of /proc/self/status in KiB (VmHWM: peak resident memory), or -1.
inline long StatusKiB(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(f, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

// The engine headless with the game's systems, a fresh data directory of its
// own, real (not frame-paced) asynchronous loads, and the empty scene.
class Session {
 public:
  Session(const char* name, int seed)
      : name_(name), dir_((std::filesystem::temp_directory_path() / (std::string("usedcars-") + name)).string()) {
    eng::SceneManager::Register(kEmpty, [](eng::Scene& s) { s.CreateObject("Camera")->AddComponent<eng::Camera>(); });
    eng::AppOptions options;
    options.headless = true;
    options.seed = seed;
    std::filesystem::remove_all(dir_);
    ok_ = eng::AppSetup::Start(options, dir_, true);
    if (!ok_) std::fprintf(stderr, "%s: set-up failed\n", name_);
    eng::SceneManager::SetDeterministicLoads(false);  // done when the worker is
  }
  ~Session() {
    if (ok_) eng::AppSetup::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  // Says what went wrong on stderr; for `return s.Fail("...")` from main.
  int Fail(const char* what) const {
    std::fprintf(stderr, "%s: %s\n", name_, what);
    return 1;
  }

 private:
  const char* name_;
  std::string dir_;
  bool ok_ = false;
};

// An asynchronous load from the empty scene, frames run as fast as they come.
struct Load {
  double wallMs = -1.0;         // LoadSceneAsync until isDone; < 0 when it never was
  double longestFrameMs = 0.0;  // the worst main-thread hitch on the way
  int frames = 0;
  bool done() const { return wallMs >= 0.0; }
};

inline Load LoadFromEmpty(const std::string& scene) {
  eng::SceneManager::LoadScene(kEmpty);
  Frame();
  Frame();
  Load l;
  const auto t0 = Clock::now();
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
  while (op && !op->isDone() && Ms(t0, Clock::now()) < 20000.0) {
    l.longestFrameMs = std::max(l.longestFrameMs, Frame());
    ++l.frames;
  }
  if (op && op->isDone()) l.wallMs = Ms(t0, Clock::now());
  return l;
}

// The empty scene's frame: what the engine costs with nothing to run.
inline std::vector<double> EmptyFrames(int n) {
  eng::SceneManager::LoadScene(kEmpty);
  Frames(60);
  std::vector<double> t;
  t.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) t.push_back(Frame());
  return t;
}

}  // namespace bench
