#include "game/autoplay/AutoplaySession.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/SdlApp.h"
#include "engine/store/PersistentStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/StartSave.h"

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The main thread's own CPU time: a frame's cost without the time the machine
// spent elsewhere (other test runs sharing two cores, a disk syncing), which
// would make the frame rule fail on a busy machine for no fault of the game.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

constexpr double kMaxWindowFrameSeconds = 0.1;  // a hitch counts as this much clock

}  // namespace

bool AutoplaySession::Begin(std::string& error) {
  if (!options_.startSave.empty() && !StartSave::Write(options_.startSave, error)) return false;
  if (!options_.journal.empty()) {
    if (!journal_.Open(options_.journal, error)) return false;
    journal_.Attach(eng::PersistentStore::Instance());
  }
  loadedSub_ = eng::SceneManager::sceneLoaded.Add([this](const std::string&) { sceneBuilt_ = true; });
  engineLinesSeen_ = eng::Debug::EngineLines().size();
  if (!eng::SceneManager::LoadScene(eng::AppOptions::kBootScene)) {
    error = std::string("no boot scene \"") + eng::AppOptions::kBootScene + "\" is registered";
    return false;
  }
  return true;
}

bool AutoplaySession::TimeUp() const {
  if (eng::Application::quitRequested()) return true;
  if (options_.frames >= 0 && frames_ >= options_.frames) return true;
  return options_.seconds > 0.f && clock_ >= static_cast<double>(options_.seconds) - 1e-9;
}

bool AutoplaySession::AfterFrame(double clockSeconds, double realMs) {
  clock_ += clockSeconds;
  ++frames_;
  if (!bot_) {
    // The boot scene is up after the first frame: the bot joins it and stays for the run.
    bot_ = AutoplayBot::Create(options_.seed.value_or(0), options_.headless);
    bot_->ridesFirst = options_.startSave == StartSave::kModesOpen;
  }
  const auto& lines = eng::Debug::EngineLines();
  if (lines.size() < engineLinesSeen_) engineLinesSeen_ = 0;  // the capture was cleared
  std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(engineLinesSeen_), lines.end());
  engineLinesSeen_ = lines.size();
  const bool built = sceneBuilt_;
  sceneBuilt_ = false;
  // Frame time means something only on the fixed clock: a window's frame waits for the display.
  return bot_->AfterFrame(clock_, realMs, built, options_.headless, std::move(fresh));
}

int AutoplaySession::PlayHeadless(eng::HeadlessApp& app) {
  std::string error;
  if (!Begin(error)) {
    std::fprintf(stderr, "usedcars: %s\n", error.c_str());
    return eng::AppOptions::kExitUsage;
  }
  while (!TimeUp()) {
    const double start = ThreadCpuMs();
    app.StepFrame();
    if (!AfterFrame(app.frameSeconds(), ThreadCpuMs() - start)) break;
  }
  return Finish(frames_);
}

int AutoplaySession::PlayWindowed(eng::SdlApp& app) {
  std::string error;
  if (!Begin(error)) {
    std::fprintf(stderr, "usedcars: %s\n", error.c_str());
    return eng::AppOptions::kExitUsage;
  }
  Clock::time_point last = Clock::now();
  const double minFrame = 1.0 / static_cast<double>(options_.fps);
  while (!TimeUp()) {
    const Clock::time_point start = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(start - last).count(), kMaxWindowFrameSeconds);
    last = start;
    if (!app.StepFrame(static_cast<float>(std::max(dt, 1e-4)))) break;
    if (!AfterFrame(dt, MsSince(start))) break;
    // Without vsync the loop would spin: no faster than --fps.
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    if (spent < minFrame) std::this_thread::sleep_for(std::chrono::duration<double>(minFrame - spent));
  }
  return Finish(frames_);
}

int AutoplaySession::Finish(int framesRun) {
  if (loadedSub_) eng::SceneManager::sceneLoaded.Remove(loadedSub_);
  loadedSub_ = 0;
  const unsigned long long seed = options_.seed.value_or(0);
  if (!bot_) {
    std::printf("autoplay: no frame ran\n");
    return eng::AppOptions::kExitOk;
  }
  const InvariantChecker& c = bot_->checker();
  std::printf("autoplay: seed %llu, %.0f s of game clock, %d frames\n", seed, clock_, framesRun);
  std::printf("autoplay: did %s\n", bot_->summary().Text().c_str());
  if (options_.headless)
    std::printf("autoplay: longest frame %.1f ms; longest frame that built a scene %.1f ms\n", c.longestFrameMs(),
                c.longestLoadFrameMs());
  if (!options_.journal.empty()) std::printf("autoplay: journal %s, %d lines\n", options_.journal.c_str(), journal_.linesWritten());
  if (bot_->violation()) {
    std::fprintf(stderr, "%s", bot_->Report().c_str());
    std::fflush(stderr);
    return eng::AppOptions::kExitFailed;
  }
  std::printf("autoplay: no fault\n");
  std::fflush(stdout);
  return eng::AppOptions::kExitOk;
}

}  // namespace game
