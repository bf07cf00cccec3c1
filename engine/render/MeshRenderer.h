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

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // The place in the render system's list while enabled. A copy (Instantiate)
  // starts outside the list: it registers itself when it is switched on.
  struct Slot {
    int index = -1;
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  Slot drawSlot_;
};

}  // namespace eng
