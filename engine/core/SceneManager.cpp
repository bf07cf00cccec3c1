/*
 * Holds the registered scene builders and performs scene switches. LoadScene and LoadSceneAsync
 * record a request in one shared State, and EndOfFrame acts on it: build the scene, run its load
 * jobs, apply their results, unload the old scene, put the new one live. An asynchronous load
 * spreads these steps over several EndOfFrame calls, with the jobs on a worker thread and
 * everything else on the calling thread.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// The worker holds raw pointers to this struct and to `staging`, so both must stay put until it is
// joined. It writes back through the two atomics.
struct AsyncLoad {
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<Scene> staging;
  std::thread worker;
  std::atomic<float> jobProgress{0.f};
  std::atomic<bool> jobsDone{false};
  int framesSinceBuild = 0;
  bool built = false;
};

struct State {
  std::map<std::string, SceneBuilder> builders;
  std::map<std::string, std::string> aliases;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> kept;
  // Set while a builder runs, so that CreationTarget sends new objects to that scene instead of
  // the active one.
  Scene* building = nullptr;
  std::optional<std::string> pendingSync;
  std::unique_ptr<AsyncLoad> async;
  bool deterministic = false;
  std::string noName;
};

State& S() {
  static State s;
  return s;
}

// Follows a single step: an alias of an alias is not resolved further. An alias wins over a
// builder of the same name.
std::string Resolve(const std::string& name) {
  auto it = S().aliases.find(name);
  return it == S().aliases.end() ? name : it->second;
}

void RunJobs(Scene& scene, const std::function<void(float)>& progress) {
  const std::size_t n = scene.jobs().size();
  for (std::size_t i = 0; i < n; ++i) {
    const float base = static_cast<float>(i) / static_cast<float>(n);
    scene.jobs()[i].run([&](float p) { progress(base + std::clamp(p, 0.f, 1.f) / static_cast<float>(n)); });
  }
  progress(1.f);
}

void ApplyJobs(Scene& scene) {
  for (auto& j : scene.jobs())
    if (j.onReady) j.onReady();
  scene.ClearJobs();
}

std::unique_ptr<Scene> Build(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  State& s = S();
  // Restored afterwards, so a build started inside another builder hands creation back to the
  // outer scene.
  Scene* previous = s.building;
  s.building = scene.get();
  s.builders.at(name)(*scene);
  s.building = previous;
  return scene;
}

void Unload(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // Systems hear of the unload while the scene's objects still exist; the scene itself is freed
  // last.
  for (EngineSystem* sys : Engine::Systems()) sys->SceneWillUnload(*scene);
  for (SceneObject* root : scene->GetRootGameObjects()) Lifecycle::DestroyNow(root);
  Routines::Collect();
  scene.reset();
}

void Activate(std::unique_ptr<Scene> next) {
  State& s = S();
  Lifecycle::ProcessDestroys();
  Unload(s.active);
  // The clock a scene stopped or slowed (a pause, an offer, a slow-motion
  // shot) is that scene's: the next one goes live at time scale 1, so a
  // stop that came while the old scene was being left cannot freeze the
  // next one's timed bars and loads. The new scene may set its own as it wakes.
  Time::timeScale = 1.f;
  // Set before the hooks run, so code waking up in the new scene already finds it as the active
  // one.
  s.active = std::move(next);
  Lifecycle::SceneWentLive(*s.active);
  for (EngineSystem* sys : Engine::Systems()) sys->SceneLoaded(*s.active);
  SceneManager::sceneLoaded.Raise(s.active->name());
}

// Waits for the running jobs to finish, since nothing interrupts them. The join must precede the
// reset: destroying a joinable std::thread ends the program.
void CancelAsync() {
  State& s = S();
  if (!s.async) return;
  if (s.async->worker.joinable()) s.async->worker.join();
  s.async.reset();
}

}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) { S().builders[name] = std::move(builder); }
void SceneManager::RegisterAlias(const std::string& alias, const std::string& target) { S().aliases[alias] = target; }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(Resolve(name)) > 0; }

SceneManager::Registrations SceneManager::SaveRegistrations() {
  Registrations out;
  for (auto& [n, b] : S().builders) out.builders.emplace_back(n, b);
  for (auto& [a, t] : S().aliases) out.aliases.emplace_back(a, t);
  return out;
}

// Replaces both tables, so names registered after the save disappear.
void SceneManager::RestoreRegistrations(const Registrations& saved) {
  S().builders = {saved.builders.begin(), saved.builders.end()};
  S().aliases = {saved.aliases.begin(), saved.aliases.end()};
}

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [n, b] : S().builders) out.push_back(n);
  for (auto& [a, t] : S().aliases) out.push_back(a);
  return out;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::EngineLog("LoadScene: no scene is registered as \"" + name + "\"; staying in this scene");
    return false;
  }
  CancelAsync();
  S().pendingSync = Resolve(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  if (!IsRegistered(name)) {
    Debug::EngineLog("LoadSceneAsync: no scene is registered as \"" + name + "\"; staying in this scene");
    return op;  // never completes: the caller's bar stays where it is
  }
  CancelAsync();
  // The latest request wins: EndOfFrame serves a pending synchronous load first, so a leftover one
  // would run ahead of this load.
  S().pendingSync.reset();
  S().async = std::make_unique<AsyncLoad>();
  S().async->op = op;
  op->name_ = Resolve(name);
  return op;
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }
const std::string& SceneManager::ActiveSceneName() { return S().active ? S().active->name() : S().noName; }

Scene* SceneManager::KeptAlive() {
  State& s = S();
  if (!s.kept) {
    s.kept = std::make_unique<Scene>("DontDestroyOnLoad");
    // This scene does not pass through Activate, so its live flag is set here.
    s.kept->live_ = true;
  }
  return s.kept.get();
}

// The null check matters before the kept-alive scene exists: a null argument would otherwise equal
// the null pointer held there.
bool SceneManager::IsKeptAlive(const Scene* scene) { return scene && scene == S().kept.get(); }
bool SceneManager::IsLoaded(const Scene* scene) { return scene && (scene == S().kept.get() || scene == S().active.get()); }

Scene* SceneManager::CreationTarget() {
  State& s = S();
  if (s.building) return s.building;
  if (!s.active) {
    // Code running before any scene (tests): an empty live scene.
    s.active = std::make_unique<Scene>("Untitled");
    s.active->live_ = true;
  }
  return s.active.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  State& s = S();
  if (s.kept) out.push_back(s.kept.get());
  if (s.active) out.push_back(s.active.get());
  return out;
}

void SceneManager::SetDeterministicLoads(bool on) { S().deterministic = on; }
// Also true while a finished asynchronous load is held back by allowSceneActivation.
bool SceneManager::SwitchPending() { return S().pendingSync.has_value() || (S().async && S().async->op->progress() >= 0.9f); }

void SceneManager::EndOfFrame() {
  State& s = S();
  if (s.pendingSync) {
    const std::string name = *s.pendingSync;
    // Cleared before the build, so a LoadScene call made while the new scene wakes stays pending
    // for the next EndOfFrame.
    s.pendingSync.reset();
    auto scene = Build(name);
    RunJobs(*scene, [](float) {});
    ApplyJobs(*scene);
    Activate(std::move(scene));
    return;
  }
  if (!s.async) return;
  AsyncLoad& a = *s.async;
  if (!a.built) {
    // First frame: lay out the scene's objects (main thread), then hand its
    // heavy preparation to the worker.
    a.staging = Build(a.op->name_);
    a.built = true;
    Scene* staging = a.staging.get();
    AsyncLoad* raw = &a;
    a.worker = std::thread([staging, raw] {
      RunJobs(*staging, [raw](float p) { raw->jobProgress.store(p); });
      raw->jobsDone.store(true);
    });
    // Building counts as the first fifth of the load, so the bar starts at 0.18.
    a.op->progress_ = 0.9f * 0.2f;
    return;
  }
  ++a.framesSinceBuild;
  float fraction;
  if (s.deterministic) {
    // Paced by frames so that headless runs repeat whatever the worker's speed.
    fraction = std::min(1.f, 0.2f + 0.2f * static_cast<float>(a.framesSinceBuild));
    // Fractions run 0.4, 0.6, 0.8, 1 over four frames; on the fourth, the main thread waits for a
    // worker that is still busy.
    if (fraction >= 1.f && a.worker.joinable()) a.worker.join();
  } else {
    // The 0.999 cap keeps the fraction below 1 until jobsDone is set, even if the jobs already
    // report 1.
    fraction = a.jobsDone.load() ? 1.f : 0.2f + 0.8f * std::min(a.jobProgress.load(), 0.999f);
    if (fraction >= 1.f && a.worker.joinable()) a.worker.join();
  }
  // A job may report a lower value than before; the maximum keeps the bar from moving back.
  a.op->progress_ = std::max(a.op->progress_, 0.9f * fraction);
  if (fraction < 1.f || !a.op->allowSceneActivation) return;
  ApplyJobs(*a.staging);
  // The operation and scene are taken out first because the reset frees `a`. Resetting before
  // Activate also leaves room for a load requested by the new scene's hooks.
  auto op = a.op;
  auto scene = std::move(a.staging);
  s.async.reset();
  Activate(std::move(scene));
  op->progress_ = 1.f;
  op->done_ = true;
}

// The worker is joined before any scene goes, and the kept-alive scene is unloaded last.
// Registrations stay.
void SceneManager::Shutdown() {
  State& s = S();
  CancelAsync();
  s.pendingSync.reset();
  Lifecycle::ProcessDestroys();
  Unload(s.active);
  Unload(s.kept);
}

}  // namespace eng
