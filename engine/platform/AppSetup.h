#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class EngineSystem;
struct AppOptions;

// The start-up both apps share (windowed and headless): the data directory
// (store, log), the random seed, the audio device, and the engine systems in
// frame order.
//
// Systems run in the order of their `order` (ties: first registered first),
// in every phase of the frame. The built-in ones sit at kUiOrder (pointer
// and key input reach the UI first) and kStoreOrder (last: the store commits
// what the frame changed); the others come from the modules' registration
// functions through SystemRegistry (engine/core/SystemRegistry.h).
class AppSetup {
 public:
  static constexpr int kUiOrder = 100;
  static constexpr int kStoreOrder = 1000;

  // Creates `dataDir` if needed, opens the store (store.db) and the log
  // (usedcars.log) there, seeds Random (--seed; headless runs default to 0,
  // windowed ones to the clock), sets Application::isHeadless and dataPath,
  // opens the audio device, sets Time::maximumDeltaTime, and adds the engine
  // systems. Problems with the directory are logged once; the game then runs
  // with its store in memory. False when something could not be set up.
  static bool Start(const AppOptions& options, const std::string& dataDir, bool headless);
  // The end of a run: quit hooks (Engine::Quit), scenes unloaded, the store
  // flushed and closed, systems removed, audio closed, the log file closed.
  static void Shutdown();
  static bool started();

  // The systems Start added, in frame order.
  static const std::vector<EngineSystem*>& Systems();

};

}  // namespace eng
