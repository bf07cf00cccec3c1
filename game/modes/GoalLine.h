#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class WorldMarker;

// What the player should do next, said once for every overlay of a scene:
// a line of text at the top of each overlay (on foot, driving) and the
// world marker over the target. The scene gives `source`, which reads its
// own state each frame and answers with the step; the line and the marker
// follow it. An empty text hides the lines.
class GoalLine : public eng::Component {
 public:
  struct Step {
    std::string text;
    eng::Ref<eng::Transform> target;  // none: the marker hides
  };

  std::vector<eng::Ref<eng::Text>> lines;
  eng::Ref<WorldMarker> marker;
  std::function<Step()> source;
  std::string text;  // what the lines say now

  // A goal line at the top of `overlay`, `at` canvas units from the middle
  // of its top edge (by default left of a corner cash pill), added to this
  // component's lines.
  eng::Text* AddLine(eng::SceneObject* overlay, glm::vec2 at = {-250.f, -70.f});

  void Update() override;
};

}  // namespace game
