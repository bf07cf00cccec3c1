// usedcars: the command line. Windowed by default; --headless runs the game on
// a simulated clock for scenarios, dumps and benchmarks.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/SdlApp.h"
#include "engine/scenario/ScenarioParser.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/WindowedScenario.h"
#include "game/GameModules.h"
#include "game/autoplay/AutoplaySession.h"

#ifndef USEDCARS_VERSION
#define USEDCARS_VERSION "0.0.0"
#endif

namespace {

// Slurps the file in binary mode, so its bytes arrive unaltered. False means it could not be
// opened or the stream went bad while reading. An empty file still succeeds: copying no characters
// sets the fail bit on ss, not on in, and out ends up empty.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// Plays the scenario on the headless app's frames; the exit code.
int PlayScenario(eng::HeadlessApp& app, const eng::ScenarioParser::Script& script) {
  eng::ScenarioRunner runner;
  runner.SetFrameSeconds(app.frameSeconds());
  // The step ignores the float it is handed and advances the app by one frame of its own, which is
  // why the runner is given the app's frame length first: its clock has to count the same seconds.
  runner.SetFrameStep([&app](float) { app.RunEngineFrame(); });
  if (runner.Run(script)) {
    std::printf("scenario %s: passed (%d frames, %.2f s)\n", script.file.c_str(), runner.framesRun(), runner.clockSeconds());
    return eng::AppOptions::kExitOk;
  }
  std::fprintf(stderr, "scenario %s: FAILED\n%s\n", script.file.c_str(), runner.failure().c_str());
  return eng::AppOptions::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Application::version = USEDCARS_VERSION;
  eng::AppOptions options;
  std::string error;
  if (!eng::AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "usedcars: %s\nTry 'usedcars --help'.\n", error.c_str());
    return eng::AppOptions::kExitUsage;
  }
  if (options.help) {
    std::fputs(eng::AppOptions::Usage().c_str(), stdout);
    return eng::AppOptions::kExitOk;
  }
  if (options.version) {
    std::printf("usedcars %s\n", USEDCARS_VERSION);
    return eng::AppOptions::kExitOk;
  }

  game::RegisterGame();
  // Both ways out of this branch return, so an autoplay run does not get as far as the scenario
  // handling below.
  if (options.autoplay) {
    // The session outlives the app, so its journal sees the commits of the shut-down too.
    game::AutoplaySession session(options);
    if (options.headless) {
      eng::HeadlessApp app(options);
      app.SetDriver([&session](eng::HeadlessApp& a) { return session.PlayHeadless(a); });
      return app.Run();
    }
    eng::SdlApp app(options);
    app.SetDriver([&session](eng::SdlApp& a) { return session.PlayWindowed(a); });
    return app.Run();
  }
  // Declared ahead of the headless app because the driver set further down keeps a reference to
  // it, which must stay valid while Run plays it.
  eng::ScenarioParser::Script script;
  // The scenario is read before either kind of app is created, so an unreadable path ends with the
  // usage exit code and no window.
  if (!options.scenario.empty()) {
    std::string text;
    if (!ReadFile(options.scenario, text)) {
      std::fprintf(stderr, "usedcars: cannot read the scenario \"%s\"\n", options.scenario.c_str());
      return eng::AppOptions::kExitUsage;
    }
    script = eng::ScenarioParser::Parse(text, options.scenario);
  }
  if (!options.headless)
    return options.scenario.empty() ? eng::RunWindowed(options) : eng::PlayScenarioWindowed(options, script);

  eng::HeadlessApp app(options);
  // Without a scenario the app gets no driver, and script stays default-constructed and unused.
  if (!options.scenario.empty())
    app.SetDriver([&script](eng::HeadlessApp& a) { return PlayScenario(a, script); });
  return app.Run();
}
