#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class LineRenderer;
}

namespace game {

// A hand-placed path of points that traffic cars and pedestrians follow
// (Movement). In the debug overlay (F3) it draws green lines between
// consecutive points; never otherwise.
class Waypoint : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> points;  // in path order
  int pCount = 0;                                // the number of points, taken when the path starts

  // The number of points a follower walks: pCount once started, else the
  // points given (a path that starts later is walkable at once), never more
  // than there are.
  int Count() const;

  void Start() override;
  void LateUpdate() override;

 private:
  struct Runtime {
    eng::Ref<eng::LineRenderer> lines;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace game
