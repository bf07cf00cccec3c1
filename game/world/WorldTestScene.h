#pragma once
#include <cstdint>

namespace eng {
class Scene;
}

namespace game {

// "WorldTest": a small town with a loop of traffic on the ring road, people
// on the pavements, a yard south of the town with a walker for each path
// mode and a spawn zone, the route line from the player's car to a goal, the
// map in a corner and the driving camera on the player's car. Playable in
// the window: drive with the keys, a gamepad or the on-screen controls; E
// picks the next goal, F the next view (mouse orbit, touch orbit, driving);
// F3 shows the paths.
class WorldTestScene {
 public:
  static constexpr const char* kName = "WorldTest";
  static constexpr std::uint32_t kTownSeed = 7;

  struct Options {
    int trafficCars = 6;  // round the ring road, both ways
    int pedestrians = 8;  // on the pavements, besides the yard's walkers
  };

  static void Build(eng::Scene& scene, const Options& options);
};

}  // namespace game
