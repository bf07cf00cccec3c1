#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class Renderer;
class MeshRenderer;
class Camera;

// Gathers the scene's cameras, renderers, lights, lines and particles into a
// RenderFrame each frame and hands it to the renderer (the null renderer
// headless, the GLES renderer in the window). Overlays (the UI) draw after.
class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& Instance();
  const char* SystemName() const override { return "render"; }

  void SetRenderer(std::unique_ptr<Renderer> r);
  Renderer& renderer();
  void SetDrawableSize(glm::ivec2 size);
  glm::ivec2 drawableSize() const { return drawable_; }
  // Drawn after the 3D passes, in the order added (UI, inspector).
  void AddOverlay(std::function<void()> draw);

  void Draw() override;
  const RenderFrame& lastFrame() const { return frame_; }

  // Kept by the components themselves as they are switched on and off.
  static void Register(MeshRenderer* r);
  static void Unregister(MeshRenderer* r);

 private:
  void Gather();
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::function<void()>> overlays_;
  RenderFrame frame_;
  glm::ivec2 drawable_{1280, 720};
};

}  // namespace eng
