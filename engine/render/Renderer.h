#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace eng {

// The drawing backend. Meshes and render textures are created through it and
// referred to by handle; each frame it draws one RenderFrame. Failures (an
// unknown handle, a shader that does not compile) are reported once in the
// engine log and skipped.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A number no other renderer of this run had: meshes and render textures
  // remember it to tell their renderer from a newer one made at the same
  // address, and to free their handle only while their renderer lives.
  uint64_t id() const { return id_; }
  // The live renderer with this id, or null once it is gone. Main thread only.
  static Renderer* Find(uint64_t id);

  virtual const char* Name() const = 0;

  virtual MeshHandle UploadMesh(const MeshData& mesh) = 0;
  // Replaces a mesh's geometry; the handle stays valid.
  virtual bool UpdateMesh(MeshHandle handle, const MeshData& mesh) = 0;
  virtual void DestroyMesh(MeshHandle handle) = 0;

  // A colour + depth target a camera can draw into.
  virtual RenderTextureHandle CreateRenderTexture(int width, int height) = 0;
  virtual void DestroyRenderTexture(RenderTextureHandle handle) = 0;
  // The backend's texture name for the colour part (what the UI layer samples);
  // 0 for an unknown handle.
  virtual uint32_t TextureId(RenderTextureHandle handle) const = 0;
  virtual glm::ivec2 RenderTextureSize(RenderTextureHandle handle) const = 0;

  // Draws the frame into the window's drawable of the given size (pixels) and
  // into the render textures its cameras name. Does not swap.
  virtual void Render(const RenderFrame& frame, const glm::ivec2& drawableSize) = 0;
  virtual const RenderStats& Stats() const = 0;

 private:
  uint64_t id_;
};

}  // namespace eng
