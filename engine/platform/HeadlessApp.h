#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/AppOptions.h"

namespace eng {

// The game without a window: frames of a fixed clock length (1 / --fps) run
// through Engine::RunFrame, asynchronous loads paced by frames, so the same
// seed and inputs give the same run every time.
//
// Run(): sets up (AppSetup) in --data-dir, or in a fresh temporary directory
// that is removed at the end; loads --scene (without a driver, the boot scene
// when none is given; an unknown name is exit code 2); then hands the run to
// the driver (a scenario), or runs --frames frames, or runs until the game
// quits. With --dump it prints the scene tree as JSON on stdout at the end.
class HeadlessApp {
 public:
  // Plays the run and returns the exit code.
  using Driver = std::function<int(HeadlessApp&)>;

  explicit HeadlessApp(AppOptions options);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  void SetDriver(Driver driver);
  int Run();

  // One frame: starts the frame's input (Input::BeginFrame), then RunEngineFrame.
  void StepFrame();
  // One engine frame of the fixed length; the caller fed Input already.
  void RunEngineFrame();
  float frameSeconds() const { return options_.frameSeconds(); }
  const std::string& dataDirectory() const { return dataDir_; }
  const AppOptions& options() const { return options_; }

  // The loaded scenes' trees: objects (name, tag, layer, active flags, world
  // position), their components (type, enabled, reflected field values) and
  // children. Scene references show as "/Name" or "Type on /Name".
  static nlohmann::ordered_json DumpScenes();

 private:
  bool PrepareDataDirectory();

  AppOptions options_;
  Driver driver_;
  std::string dataDir_;
  bool temporaryDir_ = false;
};

}  // namespace eng
