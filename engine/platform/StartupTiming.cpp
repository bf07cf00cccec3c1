/*
 * Measures time from static initialisation and reports the first finished frame and the first one
 * of the target scene. FrameDone stops working after the second report, so SetTargetScene has to
 * be called before that to matter.
 */
#include "engine/platform/StartupTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace eng {
namespace {
using Clock = std::chrono::steady_clock;
// Taken during static initialisation: as close to process start as we get.
const Clock::time_point g_start = Clock::now();
bool g_firstDone = false;
bool g_targetDone = false;
std::string g_target = "Main";
int g_frames = 0;

double Millis() { return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count(); }

long PeakKiB() {
  // Linux lists the peak resident size here in kB; without the file or the line the result is -1.
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}
}  // namespace

bool StartupTiming::enabled() {
  // The environment is read once, on the first call.
  static const bool on = std::getenv("USEDCARS_STARTUP_TIMING") != nullptr;
  return on;
}

void StartupTiming::SetTargetScene(std::string name) { g_target = std::move(name); }

void StartupTiming::FrameDone(const std::string& activeScene) {
  if (!enabled() || g_targetDone) return;
  ++g_frames;
  if (!g_firstDone) {
    g_firstDone = true;
    std::fprintf(stderr, "startup: first frame done at %.1f ms (peak memory %.1f MB)\n", Millis(), PeakKiB() / 1024.0);
  }
  // Both reports come from one call when the first frame already shows the target.
  if (activeScene == g_target) {
    g_targetDone = true;
    std::fprintf(stderr, "startup: \"%s\" interactive at %.1f ms, frame %d (peak memory %.1f MB)\n", g_target.c_str(),
                 Millis(), g_frames, PeakKiB() / 1024.0);
  }
}

}  // namespace eng
