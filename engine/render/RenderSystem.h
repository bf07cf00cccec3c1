#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class Renderer;
class MeshRenderer;
class Camera;
class Light;
class LineRenderer;
class ParticleSystem;

// Gathers the scene's cameras, renderers, lights, lines and particles into a
// RenderFrame each frame and hands it to the renderer (the null renderer
// headless, the GLES renderer in the window). Overlays (the UI) draw after.
// It joins the engine's systems through AppSetup (drawing: order 500).
//
// No frame walks the scenes: each of those components lists itself here while
// it is enabled on an active object (OnEnable / OnDisable / destructor), so
// inactive objects cost nothing. Cameras, lights, lines and particles are read
// in scene order (see SceneOrder): camera depth ties, the first light as the
// sun and the draw order of lines and particles are what a walk would give.
class RenderSystem : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 500;

  static RenderSystem& Instance();
  const char* SystemName() const override { return "render"; }

  // Replaces the renderer; the old one is destroyed (for the GL one: while its
  // context is still current). Meshes upload again to the new one.
  void SetRenderer(std::unique_ptr<Renderer> r);
  Renderer& renderer();  // a NullRenderer until one is set
  void SetDrawableSize(glm::ivec2 size);
  glm::ivec2 drawableSize() const { return drawable_; }
  // Drawn after the 3D passes, in the order added (UI, inspector). The id
  // removes it again.
  int AddOverlay(std::function<void()> draw);
  void RemoveOverlay(int id);

  void Draw() override;
  const RenderFrame& lastFrame() const { return frame_; }

  // Kept by the components themselves as they are switched on and off.
  static void Register(MeshRenderer* r);
  static void Unregister(MeshRenderer* r);
  static void Register(Camera* c);
  static void Unregister(Camera* c);
  static void Register(Light* l);
  static void Unregister(Light* l);
  static void Register(LineRenderer* l);
  static void Unregister(LineRenderer* l);
  static void Register(ParticleSystem* p);
  static void Unregister(ParticleSystem* p);

  // The enabled cameras, in scene order.
  static const std::vector<Camera*>& Cameras();
  // How many enabled components of the listed kinds there are (tests, benches).
  static std::size_t ListedCount();

 private:
  void Gather();
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::pair<int, std::function<void()>>> overlays_;
  int nextOverlay_ = 1;
  RenderFrame frame_;
  std::vector<Camera*> cams_;  // this frame's, in drawing order
  glm::ivec2 drawable_{1280, 720};
};

}  // namespace eng
