/*
 * Brings up the services a run needs and takes them down again, keeping the run's state in one
 * function-local static. Start sets the application's globals, opens the log and the store, seeds
 * the random source, opens audio, and then adds the sorted systems to the engine. Shutdown undoes
 * this and does nothing when no run is started; calling Start during a run shuts that run down
 * first.
 */
#include "engine/platform/AppSetup.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/AppOptions.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Commits the store at the end of every frame; flushes it to storage when the
// game is paused or quits.
class StoreSystem : public EngineSystem {
 public:
  const char* SystemName() const override { return "StoreSystem"; }
  void EndFrame() override { PersistentStore::Instance().EndFrame(); }
  void Pause(bool paused) override {
    if (paused) PersistentStore::Instance().Flush();
  }
  void Quit() override { PersistentStore::Instance().Flush(); }
};

// Owns the UI and store systems. The systems list holds plain pointers to these and to the
// registered ones, so it must not outlive them.
struct State {
  bool started = false;
  std::unique_ptr<UiSystem> ui;
  StoreSystem store;
  std::vector<EngineSystem*> systems;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

// A problem only turns the result false: the systems are still added and the run counts as
// started, so Shutdown is due either way.
bool AppSetup::Start(const AppOptions& options, const std::string& dataDir, bool headless) {
  State& s = S();
  if (s.started) Shutdown();
  bool ok = true;

  Application::isHeadless = headless;
  Application::dataPath = dataDir;
  Application::remoteConfigPath = options.remoteConfig;
  Time::maximumDeltaTime = 0.1f;

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    Debug::EngineLog("cannot use the data directory \"" + dataDir + "\" (" + (ec ? ec.message() : "not a directory") +
                     "): the store stays in memory and nothing is logged to a file");
    ok = false;
  } else {
    Debug::SetLogFile(dataDir + "/usedcars.log");
    if (!PersistentStore::Instance().Open(dataDir + "/store.db")) ok = false;  // the store logged why
  }

  // A given seed wins in both modes. Without one, headless runs all begin from 0 and so repeat,
  // while a window draws from std::random_device.
  if (options.seed) {
    Random::InitState(*options.seed);
  } else if (headless) {
    Random::InitState(0);
  } else {
    Random::InitState(std::random_device{}());
  }

  AudioSystem::Init(headless);
  if (NullAudioDevice* recorder = AudioSystem::Recorder()) recorder->SetClock([] { return static_cast<double>(Time::realtimeSinceStartup); });

  // The systems, built-in and registered, in frame order.
  s.ui = std::make_unique<UiSystem>();
  struct Entry {
    int order;
    std::size_t sequence;
    EngineSystem* system;
  };
  std::vector<Entry> entries{{kUiOrder, 0, s.ui.get()}, {kStoreOrder, 1, &s.store}};
  std::size_t sequence = entries.size();
  for (const SystemRegistry::Entry& f : SystemRegistry::Entries())
    if (f.make)
      if (EngineSystem* sys = f.make()) entries.push_back({f.order, sequence++, sys});
  // The comparison looks at order alone, so the sort must be stable to keep ties in the order they
  // were added, built-in systems first. A system with order 500 runs between the UI (100) and the
  // store (1000); one with order 100 runs after the UI.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  s.systems.clear();
  for (const Entry& e : entries) {
    Engine::AddSystem(e.system);
    s.systems.push_back(e.system);
  }
  s.started = true;
  return ok;
}

void AppSetup::Shutdown() {
  State& s = S();
  if (!s.started) return;
  // Quit comes first, while the systems are still added and the store is still open for their last
  // writes.
  Engine::Quit();
  SceneManager::Shutdown();
  PersistentStore::Instance().Close();
  // The engine must let go of its pointers before the UI system is destroyed below.
  for (EngineSystem* sys : s.systems) Engine::RemoveSystem(sys);
  s.systems.clear();
  s.ui.reset();
  AudioSystem::Shutdown();
  Debug::SetLogFile("");
  s.started = false;
}

bool AppSetup::started() { return S().started; }

const std::vector<EngineSystem*>& AppSetup::Systems() { return S().systems; }

}  // namespace eng
