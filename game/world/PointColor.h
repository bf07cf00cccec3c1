#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// A marker on a path point: in the debug overlay (F3) a sphere of `radius`
// in `color`, fully opaque, at its object's position; never otherwise.
class PointColor : public eng::Component {
 public:
  glm::vec4 color{1.f, 0.f, 0.f, 1.f};
  float radius = 1.f;

  void LateUpdate() override;

 private:
  struct Runtime {
    eng::Ref<eng::SceneObject> sphere;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace game
