#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"

namespace eng {

// A flat ribbon of constant width through a list of points, drawn just above
// the surface under it (the route line).
class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;
  float width = 0.6f;
  glm::vec4 color{0.2f, 0.6f, 1.f, 0.9f};
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositions(std::vector<glm::vec3> p) { positions = std::move(p); }

  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;
  ~LineRenderer() override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderSystem;
  ListSlot listSlot_;  // in the render system's line list while enabled
};

}  // namespace eng
