/*
 * Drives the registered systems, Lifecycle hooks, routines and scene changes through one frame in
 * a fixed order. RunFrame updates the shared Time values first, because each later phase may read
 * them. Pause and Quit tell Lifecycle before the systems.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
std::vector<EngineSystem*>& Sys() {
  static std::vector<EngineSystem*> s;
  return s;
}
bool g_paused = false;
}  // namespace

void Engine::AddSystem(EngineSystem* s) {
  // Adding a system twice has no effect, so it is called once per phase.
  if (std::find(Sys().begin(), Sys().end(), s) == Sys().end()) Sys().push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) { Sys().erase(std::remove(Sys().begin(), Sys().end(), s), Sys().end()); }
const std::vector<EngineSystem*>& Engine::Systems() { return Sys(); }

void Engine::RunFrame(float realSeconds) {
  ++Time::frameCount;
  Time::unscaledDeltaTime = realSeconds;
  Time::unscaledTimeExact += realSeconds;
  Time::realtimeExact += realSeconds;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeExact);
  Time::realtimeSinceStartup = static_cast<float>(Time::realtimeExact);
  // The cap limits how many physics steps a long frame can cause, and a negative time scale counts
  // as zero. Unscaled time keeps the full realSeconds.
  const float scaled = std::min(realSeconds, Time::maximumDeltaTime) * std::max(Time::timeScale, 0.f);
  Time::deltaTime = scaled;
  Time::timeExact += scaled;
  Time::time = static_cast<float>(Time::timeExact);

  for (EngineSystem* s : Sys()) s->BeginFrame();
  Lifecycle::RunStarts();

  // Physics steps: as many fixed steps as game time allows (none at time scale 0).
  const float frameDelta = Time::deltaTime;
  // With a 0.02 step and 0.05 s of game time, steps run at 0.02 and 0.04, and the remaining 0.01
  // carries over. The small tolerance keeps accumulated rounding error from delaying a step that
  // is due.
  while (Time::fixedTimeExact + Time::fixedDeltaTime <= Time::timeExact + 1e-6) {
    Time::fixedTimeExact += Time::fixedDeltaTime;
    Time::fixedTime = static_cast<float>(Time::fixedTimeExact);
    Time::inFixedTimeStep = true;
    // Fixed hooks see the step length as deltaTime; the frame's value is put back after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    Lifecycle::RunFixedUpdate();
    for (EngineSystem* s : Sys()) s->FixedStep(Time::fixedDeltaTime);
    Time::inFixedTimeStep = false;
  }
  Time::deltaTime = frameDelta;

  Lifecycle::RunStarts();
  Lifecycle::RunUpdate();
  Routines::ResumeDue();
  Lifecycle::RunLateUpdate();
  for (EngineSystem* s : Sys()) s->LateFrame();
  for (EngineSystem* s : Sys()) s->Draw();

  Lifecycle::ProcessDestroys();
  SceneManager::EndOfFrame();
  for (EngineSystem* s : Sys()) s->EndFrame();
}

void Engine::Pause(bool paused) {
  if (paused == g_paused) return;
  g_paused = paused;
  Lifecycle::BroadcastPause(paused);
  for (EngineSystem* s : Sys()) s->Pause(paused);
}

void Engine::Quit() {
  Lifecycle::BroadcastQuit();
  for (EngineSystem* s : Sys()) s->Quit();
}

bool Engine::paused() { return g_paused; }

// Registered systems stay in the list; Reset does not remove them.
void Engine::Reset() {
  SceneManager::Shutdown();
  Routines::Clear();
  Lifecycle::Reset();
  Time::Reset();
  Input::Reset();
  g_paused = false;
}

}  // namespace eng
