/*
 * Plays a parsed script in a real window: the app gets a driver that owns a ScenarioRunner, and
 * the runner's frame step draws through the app. The `screenshot` verb has two handlers, one that
 * only checks its argument and logs once, and one that captures and is in place during the
 * windowed run. Both read the file name through the same helper, so a malformed line fails alike
 * in either run.
 */
#include "engine/scenario/WindowedScenario.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/SdlApp.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/scenario/ScenarioRunner.h"

namespace eng {
namespace {

std::string Unquote(std::string s) {
  // The size test keeps a lone quote from counting as both ends; "a.png" in quotes has 7
  // characters and keeps the middle 5.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

std::string PathArgument(const ScenarioCommand& c, std::string& error) {
  if (c.words.size() != 1 || Unquote(c.words[0]).empty()) {
    error = "screenshot needs one file name: screenshot \"FILE.png\"";
    return {};
  }
  return Unquote(c.words[0]);
}

}  // namespace

void AddHeadlessScreenshotCommand() {
  // Without a window there is nothing to take a picture of.
  ScenarioExtensions::AddCommand("screenshot", [](ScenarioContext&, const ScenarioCommand& c) -> std::string {
    std::string error;
    PathArgument(c, error);
    if (!error.empty()) return error;
    static bool said = false;
    if (!said) Debug::EngineLog("scenario: screenshot lines take no picture without a window");
    said = true;
    return "";
  });
}

int PlayScenarioWindowed(const AppOptions& options, const ScenarioParser::Script& script) {
  SdlApp app(options);
  Application::isScripted = true;
  app.SetDriver([&script, &options](SdlApp& a) {
    ScenarioRunner runner;
    runner.SetFrameSeconds(options.frameSeconds());
    bool windowOpen = true;
    // The runner feeds the input of each frame; the window only adds its events.
    runner.SetFrameStep([&](float seconds) {
      if (windowOpen) windowOpen = a.StepFrame(seconds, false);
    });
    ScenarioExtensions::AddCommand("screenshot", [&](ScenarioContext& s, const ScenarioCommand& c) -> std::string {
      std::string error;
      const std::string path = PathArgument(c, error);
      if (!error.empty()) return error;
      // The request comes before the step, because the frame stepped next is the one captured and
      // lastCaptureOk reports on it.
      a.CaptureNextFrame(path);
      s.StepFrames(1);
      if (!a.lastCaptureOk()) return "the picture could not be saved to \"" + path + "\"";
      std::printf("screenshot %s\n", path.c_str());
      return "";
    });
    const bool passed = runner.Run(script);
    // The capturing handler refers to the app, which ends with this function, so it must not stay
    // registered.
    AddHeadlessScreenshotCommand();  // the window's own goes with it
    if (passed) {
      std::printf("scenario %s: passed in the window (%d frames, %.2f s)\n", script.file.c_str(), runner.framesRun(),
                  runner.clockSeconds());
      return AppOptions::kExitOk;
    }
    std::fprintf(stderr, "scenario %s: FAILED\n%s\n", script.file.c_str(), runner.failure().c_str());
    return AppOptions::kExitFailed;
  });
  return app.Run();
}

}  // namespace eng
