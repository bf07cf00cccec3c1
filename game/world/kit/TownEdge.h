#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/vehicle/CarRescue.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

class TownLayout;

// What lies round a town: open country to the horizon (fields, low hills,
// rows of trees) and, a little way out from the last street, a hedge with a
// solid line in it that no car gets through. The playable area is inside the
// hedge; RoadSpots are where a car that leaves it, falls or gets stuck is put
// back (the middle of every straight and crossing tile).
class TownEdge {
 public:
  static constexpr float kMargin = 90.f;        // m of open grass from the town's edge to the hedge
  static constexpr float kCountry = 700.f;      // m of grass drawn beyond the town, past the far clip
  static constexpr float kBarrierHeight = 4.f;  // m: the solid line, taller than any car

  // The hedge's inner corners (x, z), m.
  static glm::vec2 BoundsMin(const TownLayout& town);
  static glm::vec2 BoundsMax(const TownLayout& town);
  static std::vector<eng::RoadSpot> RoadSpots(const TownLayout& town);
  // The rescue rules of a car in this town: the ground, the area inside the hedge.
  static eng::RescueRules Rules(const TownLayout& town);

  // The hedge, its solid line and the country beyond, under `root` (the "Town").
  static eng::SceneObject* Build(const TownLayout& town, eng::SceneObject* root);
};

}  // namespace game
