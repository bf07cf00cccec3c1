#pragma once
#include <cstdint>

#include "engine/render/RenderFrame.h"

namespace eng {

class Renderer;

// A colour + depth target a camera draws into (its targetTexture) and a UI
// RawImage shows (the minimap). Made on the render system's renderer when
// first asked for, freed with this object while that renderer lives. The
// colour rows are GL's: the first row is the bottom of the picture.
class RenderTexture {
 public:
  RenderTexture(int w, int h) : width(w), height(h) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  const int width, height;

  RenderTextureHandle HandleFor(Renderer& r);
  // The backend's texture name, for RawImage::texture (made now if needed);
  // 0 when the renderer refused the size.
  std::uint32_t textureId();

 private:
  uint64_t createdOn_ = 0;  // Renderer::id(); 0: not made yet
  RenderTextureHandle handle_ = 0;
  std::uint32_t textureId_ = 0;
};

}  // namespace eng
