#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"

namespace eng {

// The game in a window: SDL2 + OpenGL ES 3 on a real clock.
//
// Run(): shared start-up (AppSetup) in --data-dir or the player's data
// directory; a 1280x720 resizable, high-DPI, vsynced window; the GL renderer
// in the render system; --scene or the boot scene. Then, each frame: input
// (Input::BeginFrame, window events), the clock (frame time at most 0.1 s),
// the drawable size to the renderer and the UI, Engine::RunFrame, present.
// Focus lost or minimised pauses the engine (Engine::Pause), focus back
// resumes it; while minimised no frames run. The window closing or
// Application::Quit() ends the run: quit hooks, store flushed, exit 0.
// F11 toggles fullscreen. With --screenshot FILE --after S the picture is
// saved S seconds of clock time after the first frame (after drawing, before
// presenting) and the run ends; such an unattended run ignores focus changes.
class SdlApp {
 public:
  explicit SdlApp(AppOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Plays the run and returns the exit code (AppOptions::kExit*).
  int Run();

  // A driver replaces the real-time loop (and the first scene: it loads its
  // own): after start-up Run() calls it and returns what it returns. It moves
  // the game on with StepFrame, so a scripted run plays in the window on a
  // fixed clock, frame by frame, as it would headless.
  using Driver = std::function<int(SdlApp&)>;
  void SetDriver(Driver driver);
  // One windowed frame of `seconds` of game clock: window events (and, with
  // `startInput`, a new frame of input: a driver that feeds Input itself
  // passes false), Engine::RunFrame, the picture asked for by
  // CaptureNextFrame, present. False once the window was closed or the game
  // asked to quit.
  bool StepFrame(float seconds, bool startInput = true);
  // The next StepFrame saves its picture to `path` (PNG) before presenting;
  // the result of that save, once it ran, is lastCaptureOk().
  void CaptureNextFrame(const std::string& path);
  bool lastCaptureOk() const;

  // Application::OpenURL in the window: `xdg-open URL` started directly
  // (an argument array, no shell) in its own session and left to run on its
  // own. False when the address is refused (empty, starting with '-', holding
  // control characters) or the program cannot be started.
  static bool OpenInBrowser(const std::string& url);
  // Starts `argv` (argv[0] looked up in PATH) detached; true when it started.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The windowed game (also declared in AppOptions.h).
int RunWindowed(const AppOptions& options);

}  // namespace eng
