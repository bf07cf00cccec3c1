#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

// A floating arrow over whatever the player should go to next (a seller, a
// parking spot, the office computer, a buyer, a pickup, a finish). It stands
// `height` metres over `target` and follows it; with no target (or one
// switched off) the arrow hides. The root stays active so it keeps
// following; the arrow is its child "Arrow".
class WorldMarker : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  float height = 3.2f;  // m over the target's position
  eng::Ref<eng::SceneObject> arrow;

  // The marker's object with its arrow in `color`, hidden until given a target.
  static WorldMarker* Build(eng::SceneObject* parent, const glm::vec4& color);

  bool showing() const;
  void LateUpdate() override;
};

}  // namespace game
