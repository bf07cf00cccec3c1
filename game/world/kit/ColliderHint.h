#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// Obsolete: kit pieces now carry their BoxColliders themselves (KitColliders),
// so nothing records these boxes any more. Kept only while
// game/world/WorldTestScene.cpp still reads it; delete with that reader.
class ColliderHint : public Component {
 public:
  struct Box {
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    bool walkable = false;
  };
  std::vector<Box> boxes;
};

}  // namespace eng
