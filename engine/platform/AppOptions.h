#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The command line of `usedcars`:
//   --headless              no window: a simulated clock of fixed-length frames
//   --scenario FILE         play a scenario and exit 0 when every expectation held
//   --scene NAME            start in this scene instead of the boot scene
//   --data-dir DIR          where the store, the log and the analytics file live
//   --seed N                seed of the random source
//   --screenshot FILE --after SECONDS   save a picture of the window, then exit
//   --frames N              run N frames, then exit 0
//   --fps N                 frames per second of the clock (headless; default 60)
//   --dump                  print the scene tree as JSON at the end (headless)
//   --autoplay              the game plays itself from the boot scene
//   --seconds S             (autoplay) stop after S seconds of game clock
//   --journal FILE          (autoplay) append the store's commits to FILE
//   --start-save NAME       (autoplay, headless) begin from a prepared save the
//                           game names, written into a store that is still empty
//   --help, --version
// Values may also be written --option=value.
struct AppOptions {
  static constexpr const char* kBootScene = "Boot";
  static constexpr int kDefaultFps = 60;
  static constexpr int kMaxFps = 1000;
  // Exit codes: every expectation held / a scenario failed / a bad command line.
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitUsage = 2;

  bool headless = false;
  std::string scenario;
  std::string scene;    // empty: the boot scene (a scenario loads its own scenes)
  std::string dataDir;  // empty: DefaultDataDirectory() (headless: a fresh temporary one)
  std::string remoteConfig;  // a remote configuration file to read instead of the data directory's
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  float screenshotAfter = 0.f;
  int frames = -1;  // -1: until the game quits
  int fps = kDefaultFps;
  bool dump = false;
  bool autoplay = false;
  float seconds = -1.f;  // autoplay: clock seconds to play; -1: until the game quits
  std::string journal;   // autoplay: the commit journal's file
  std::string startSave;  // autoplay: the prepared save to begin from; empty: a fresh one
  bool help = false;
  bool version = false;

  float frameSeconds() const { return 1.f / static_cast<float>(fps); }

  // False with a one-line `error` on an unknown option, a missing or bad
  // value, or options that do not go together.
  static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
  static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
  static std::string Usage();

  // $XDG_DATA_HOME/usedcars, else ~/.local/share/usedcars (what SDL's pref
  // path gives on Linux), else ./usedcars-data when there is no home.
  static std::string DefaultDataDirectory();
};

// The windowed game (engine/platform/SdlApp.cpp).
int RunWindowed(const AppOptions& options);

}  // namespace eng
