/*
 * Shared kit for the engine core tests: a component records the hooks it receives in one static
 * list, and helpers filter that list, load a scene and step frames. A test first creates a Fresh,
 * which resets the engine and empties the list, then loads, steps and compares.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace coretest {

// Every hook call of every Probe, in order: "name:Hook".
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

class Probe : public eng::Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { Calls().push_back(name() + ":" + hook); }
};

inline std::vector<std::string> CallsOf(const std::string& prefix) {
  std::vector<std::string> out;
  // rfind at position 0 matches only at the start, so prefix "a" takes "a:Start" as "Start" and
  // passes over "ab:Start".
  for (auto& c : Calls())
    if (c.rfind(prefix + ":", 0) == 0) out.push_back(c.substr(prefix.size() + 1));
  return out;
}

inline void Frames(int n, float dt = 1.f / 60.f) {
  for (int i = 0; i < n; ++i) eng::Engine::RunFrame(dt);
}

// Loads a scene built by `build` and runs the frame that switches to it.
inline void LoadBuilt(const std::string& name, eng::SceneBuilder build) {
  eng::SceneManager::Register(name, std::move(build));
  eng::SceneManager::LoadScene(name);
  eng::Engine::RunFrame(1.f / 60.f);
}

// Held for the whole test, so that the engine is reset both before and after it.
struct Fresh {
  Fresh() {
    eng::Engine::Reset();
    Calls().clear();
  }
  ~Fresh() { eng::Engine::Reset(); }
};

}  // namespace coretest
