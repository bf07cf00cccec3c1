/*
 * Works out once a frame whether the debug overlay is showing and keeps the answer in one static
 * State that all callers share. The first call of a frame reads the key and asks the renderer;
 * later calls in that frame return the stored answer.
 */
#include "game/world/DebugOverlay.h"

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/ImGuiUiRenderer.h"

namespace game {
namespace {

struct State {
  int frame = -1;
  bool visible = false;
  bool toggled = false;  // the F3 presses seen so far, as the inspector counts them
};
State& S() {
  static State s;
  return s;
}

eng::ImGuiUiRenderer* UiRenderer() {
  for (eng::EngineSystem* sys : eng::Engine::Systems())
    if (std::strcmp(sys->SystemName(), "ImGuiUiRenderer") == 0) return dynamic_cast<eng::ImGuiUiRenderer*>(sys);
  return nullptr;
}

}  // namespace

bool DebugOverlay::Visible() {
  State& s = S();
  // Without this return, a second caller in the same frame would see the same F3 press and flip
  // `toggled` back.
  if (s.frame == eng::Time::frameCount) return s.visible;
  s.frame = eng::Time::frameCount;
  // Leaves before the key is read, so `toggled` does not change in a headless run.
  if (eng::Application::isHeadless) return s.visible = false;
  if (eng::Input::GetKeyDown(eng::KeyCode::F3)) s.toggled = !s.toggled;
  if (eng::ImGuiUiRenderer* ui = UiRenderer()) return s.visible = ui->initialised() && ui->inspectorVisible();
  return s.visible = s.toggled;
}

}  // namespace game
