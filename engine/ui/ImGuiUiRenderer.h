#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

namespace eng {

class SceneObject;
class UiSystem;

// Draws the UI tree with Dear ImGui over whatever the 3D renderer drew: panels
// (rounded, outlined, shadowed), sprites, filled bars and rings, buttons in
// their state colours, input fields with their caret, clipped scroll views,
// rich text in DejaVu Sans / Bold; world-space labels; and the F3 inspector.
//
// Needs a current OpenGL ES 3 (or desktop GL 3.3) context: Init() after the
// window opened. Add it to the engine after the 3D renderer so its Draw runs
// last, and tell it the window size whenever that changes.
class ImGuiUiRenderer : public EngineSystem {
 public:
  explicit ImGuiUiRenderer(UiSystem& ui);
  ~ImGuiUiRenderer() override;
  ImGuiUiRenderer(const ImGuiUiRenderer&) = delete;
  ImGuiUiRenderer& operator=(const ImGuiUiRenderer&) = delete;

  // False (one engine log line) when the GL backend cannot start.
  bool Init();
  void Shutdown();
  bool initialised() const;

  // Window size in screen coordinates (the pointer's space) and in pixels.
  void SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  const char* SystemName() const override { return "ImGuiUiRenderer"; }
  void Draw() override { Render(); }
  // Lays out and draws this frame's UI into the bound framebuffer.
  void Render();

  // A label at a point of the world for this frame only (bids over heads):
  // projected with `viewProjection`, centred there; `fontSize` in canvas
  // units of the reference 1920 x 1080 canvas; rich text allowed.
  void AddWorldLabel(glm::vec3 worldPoint, const glm::mat4& viewProjection, const std::string& text,
                     float fontSize = 32.f, glm::vec4 color = glm::vec4(1.f), bool bold = false);
  // Window position of a world point; false when it is behind the camera.
  static bool WorldToScreen(glm::vec3 worldPoint, const glm::mat4& viewProjection, glm::ivec2 windowSize,
                            glm::vec2& out);

  // The debug inspector (F3 toggles it): the scene tree, the selected
  // object's components and their reflected fields, editable live.
  void SetInspectorVisible(bool on);
  bool inspectorVisible() const;
  // Selects an object in the inspector.
  void Inspect(SceneObject* o);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
