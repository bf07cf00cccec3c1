#pragma once
#include <cstdint>

#include "engine/ui/Graphic.h"

namespace eng {

// Shows a texture the renderer made (a camera's render texture: the minimap).
class RawImage : public Graphic {
 public:
  std::uint32_t texture = 0;                   // the renderer's texture id; 0 draws nothing
  glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};       // x, y, width, height in texture space
};

}  // namespace eng
