#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

// Draws a mesh at its object's pose with a flat colour material.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  glm::vec4 color{1.f};
  glm::vec3 emissive{0.f};
  bool castShadows = true;
  bool isStatic = false;  // never moves: batched with other static geometry

  void SetColor(glm::vec4 c) { color = c; }

  void OnEnable() override;
  void OnDisable() override;
  int drawSlot = -1;  // place in the render system's list while enabled
};

}  // namespace eng
