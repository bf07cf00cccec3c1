#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class Scene;

// An asynchronous scene load: progress climbs to 0.9 while the scene's load
// work runs, then the scene activates (when allowed) at the end of a frame.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0.f;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  // One scene answering to a second name (loading `alias` loads `target`).
  static void RegisterAlias(const std::string& alias, const std::string& target);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  // The registered names (builders and aliases) as they stand, and putting
  // them back: a test program gives each test suite the program's own scenes
  // whatever the suites before it registered.
  struct Registrations {
    std::vector<std::pair<std::string, SceneBuilder>> builders;
    std::vector<std::pair<std::string, std::string>> aliases;
  };
  static Registrations SaveRegistrations();
  static void RestoreRegistrations(const Registrations& saved);

  // Switches at the end of the frame. An unknown name is logged; no switch.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static const std::string& ActiveSceneName();
  static Scene* KeptAlive();  // the objects marked DontDestroyOnLoad
  static bool IsKeptAlive(const Scene* s);  // without making the kept-alive scene
  static bool IsLoaded(const Scene* s);     // one of LoadedScenes()
  // The scene that new objects go into: the one being built, else the active one.
  static Scene* CreationTarget();
  static std::vector<Scene*> LoadedScenes();  // kept-alive first, then the active scene

  // Headless runs pace asynchronous loads by frames, so runs repeat exactly.
  static void SetDeterministicLoads(bool on);

  // Frame loop: advance pending loads; switch scenes. Called at the end of a frame.
  static void EndOfFrame();
  // Unloads everything (tests, shutdown).
  static void Shutdown();
  static bool SwitchPending();

  static inline Event<const std::string&> sceneLoaded;
};

}  // namespace eng
