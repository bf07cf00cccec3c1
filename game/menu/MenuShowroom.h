#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

// The menu's backdrop: a bright showroom with tall windows on the town, lit
// by the same sun and soft fog as the town, and the display car turning
// slowly on its podium (with two more cars parked beside it).
class MenuShowroom {
 public:
  // Builds the room, the outside, the cars, the sun and the camera; returns
  // the turning display car.
  static eng::SceneObject* Build(eng::Scene& scene);
};

}  // namespace game
