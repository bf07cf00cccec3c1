#pragma once

namespace eng {
class Scene;
}

namespace game {

// The ride scenes: one town and one builder for "CareerDayScene",
// "DayScene", "FreeMode" and "NightScene" (the same town lit at night). The
// builder places the town (RideTown), the four garage vehicles, the intro
// driver, the cameras, the minimap and route line, the controller with its
// passenger bookkeeping, fuel gauge, day clock (career only) and cash offer,
// and the screens (RidePanels); the components do the rest.
class RideScene {
 public:
  static void BuildCareerDay(eng::Scene& scene);
  static void BuildDay(eng::Scene& scene);
  static void BuildFree(eng::Scene& scene);
  static void BuildNight(eng::Scene& scene);
  static void Build(eng::Scene& scene, bool career, bool night);
};

}  // namespace game
