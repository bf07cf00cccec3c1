#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
}

namespace game {

// Keeps a UI label over a point of the world (a bid over a bidder's head):
// each frame it places its own rect, in its root canvas, where the main
// camera sees `target` raised by `offset`, and hides its graphics while the
// point is behind the camera.
class BidLabel : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  glm::vec3 offset{0.f, 2.3f, 0.f};  // metres above the target
  bool onScreen = false;             // the point was in front of the camera last frame

  void LateUpdate() override;
};

}  // namespace game
