#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using eng::SceneObject;

inline void Frame() { eng::Engine::RunFrame(1.f / 60.f); }

// A mouse click at a window position, over two frames, as the platform feeds it.
inline void MouseClick(glm::vec2 px) {
  eng::Input::BeginFrame();
  eng::Input::SetMousePosition(px);
  eng::Input::SetMouseButton(0, true);
  Frame();
  eng::Input::BeginFrame();
  eng::Input::SetMouseButton(0, false);
  Frame();
}

inline SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
  SceneObject* o = SceneObject::Create(name);
  o->AddComponent<eng::Canvas>()->sortOrder = sortOrder;
  o->AddComponent<eng::RectTransform>();
  return o;
}
// An object `size` big, `pos` from the centre of its parent.
inline SceneObject* MakeRect(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, pos, size);
  return o;
}
inline eng::Image* MakePanel(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
  return MakeRect(name, parent, pos, size)->AddComponent<eng::Image>();
}
// A button with an image; `clicks` counts its click listener's calls.
inline eng::Button* MakeButton(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size,
                               int* clicks = nullptr) {
  SceneObject* o = MakeRect(name, parent, pos, size);
  o->AddComponent<eng::Image>();
  eng::Button* b = o->AddComponent<eng::Button>();
  if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}
// The window position of a canvas point (1920 x 1080 window: y flips).
inline glm::vec2 Px(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.f - canvasPoint.y}; }

// A clean engine with a UI system in the frame loop and a 1920 x 1080 window.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    eng::Debug::ClearCaptured();
    ui.SetScreenSize({1920, 1080});
    eng::Engine::AddSystem(&ui);
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&ui);
    eng::Engine::Reset();
  }

  eng::UiSystem ui;
};

}  // namespace uitest
