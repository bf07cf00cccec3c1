#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshPath.h"

namespace eng {
class LineRenderer;
class SceneObject;
}

namespace game {

// The navigation line: every physics step while `Target` is set, the route
// along the navigation mesh from `From` (the vehicle or the on-foot
// character) to `Target` (the current goal), drawn by `lineRenderer`
// through its corners. When no route is found (the goal is off the mesh)
// the line keeps the route it showed last. The mode controllers write From
// and Target whenever the goal changes. `endMark` (on the map's layer)
// stands on the route's end, so the map shows where the line leads.
class GpsHandler : public eng::Component {
 public:
  eng::Ref<eng::LineRenderer> lineRenderer;
  eng::Ref<eng::Transform> From;
  eng::Ref<eng::Transform> Target;
  eng::Ref<eng::SceneObject> endMark;
  std::vector<glm::vec3> points;  // the last route
  eng::NavMeshPath path;          // made afresh when the component starts

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
