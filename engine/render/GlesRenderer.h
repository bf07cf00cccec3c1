#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

// The OpenGL ES 3 backend. Construct it with the window's GL context current,
// then call Initialise() once (it compiles the shaders and makes the shadow
// map). Flat-shaded colour material lit by the sun and the ambient colour,
// distance fog, emissive colour, one directional shadow map fitted around the
// main camera's near area, static batching, instanced dynamic items, line
// ribbons, billboard particles and render-texture cameras.
class GlesRenderer final : public Renderer {
 public:
  struct Settings {
    int shadowMapSize = 2048;
    float staticCellSize = 128.0f;  // ground cell of a static batch (metres)
  };

  GlesRenderer();
  explicit GlesRenderer(const Settings& settings);
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // False (with one engine log line) when the context cannot run the shaders.
  bool Initialise();
  bool IsReady() const;

  const char* Name() const override { return "gles3"; }
  MeshHandle UploadMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshHandle handle, const MeshData& mesh) override;
  void DestroyMesh(MeshHandle handle) override;
  RenderTextureHandle CreateRenderTexture(int width, int height) override;
  void DestroyRenderTexture(RenderTextureHandle handle) override;
  uint32_t TextureId(RenderTextureHandle handle) const override;
  glm::ivec2 RenderTextureSize(RenderTextureHandle handle) const override;
  void Render(const RenderFrame& frame, const glm::ivec2& drawableSize) override;
  const RenderStats& Stats() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
