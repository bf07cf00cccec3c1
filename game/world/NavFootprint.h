#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

namespace game {

// A box that only shapes the navigation bake: routes keep round it, nothing
// collides with it. For places whose contents are chosen when the scene
// starts (after the bake), such as a lot's obstacle points. Its collider is
// switched off as soon as the scene goes live.
class NavFootprint : public eng::Component {
 public:
  // A footprint of `size` (object space, standing on the object's origin) on `o`.
  static NavFootprint* On(eng::SceneObject* o, glm::vec3 size);

  void Awake() override;
};

}  // namespace game
